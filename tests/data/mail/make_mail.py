#!/usr/bin/env python3
"""Makes the saved messages and mail bodies of tests/check_mail_test.cc from the example sheets,
with Python's own email, quopri and base64 modules: an encoder written apart from tova-check's
decoders. Run from this folder: python3 make_mail.py. Each output is written once and kept."""

import base64
import email.policy
import html
import quopri
from email.message import EmailMessage
from email.utils import format_datetime
from datetime import datetime, timezone, timedelta

JST = timezone(timedelta(hours=9))


def sheet(name):
    with open('../../../examples/' + name, 'rb') as f:
        return f.read()


RSK01 = sheet('RSK01.TXT')  # CR LF line ends, no fault
E03 = sheet('E03.TXT')      # LF line ends, faults of its own
# RSK01 with its pilot's reading in half-width katakana (JIS X 0201 kana in mail).
KANA = RSK01.decode('cp932').replace('やまだたろう', 'ﾔﾏﾀﾞﾀﾛｳ').encode('cp932')


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


def policy(crlf):
    return email.policy.SMTP if crlf else email.policy.default


def headers(msg, mailer, date, subject='エントリーシート'):
    msg['From'] = 'Yamada Taro <yamada@example.jp>'
    msg['To'] = 'gm@example.net'
    msg['Subject'] = subject
    msg['Date'] = format_datetime(date)
    msg['Message-ID'] = '<%d.yamada@example.jp>' % int(date.timestamp())
    msg['X-Mailer'] = mailer


def text(data):
    return data.decode('cp932')


# The 90s: ISO-2022-JP in 7bit, the sheet as the body; once more with half-width kana (ESC ( I).
for name, data, codec in (('iso2022jp_7bit.eml', RSK01, 'iso2022_jp'),
                          ('iso2022jp_kana.eml', KANA, 'iso2022_jp_ext')):
    msg = EmailMessage(policy=policy(True))
    headers(msg, 'Mailer/1.2 (Windows 95)', datetime(1997, 4, 1, 21, 5, tzinfo=JST))
    msg['MIME-Version'] = '1.0'
    msg['Content-Type'] = 'text/plain; charset=ISO-2022-JP'
    msg['Content-Transfer-Encoding'] = '7bit'
    msg.set_payload(text(data).encode(codec).decode('ascii'))
    write(name, msg.as_bytes())

# The 2000s: Shift_JIS in 8bit, the sheet as the body, saved with LF line ends.
msg = EmailMessage(policy=policy(False))
headers(msg, 'Mailer 6.00.2900', datetime(2004, 8, 15, 23, 30, tzinfo=JST))
msg.set_content(E03, 'text', 'plain', cte='8bit', params={'charset': 'Shift_JIS'})
write('shift_jis_8bit.eml', msg.as_bytes())

# Today: UTF-8 in Base64, plain and HTML forms of the one body.
msg = EmailMessage(policy=policy(True))
headers(msg, 'Mail 16.0', datetime(2024, 11, 3, 9, 12, tzinfo=JST))
msg.set_content(text(RSK01), charset='utf-8', cte='base64')
body = '<html><body>' + ''.join(
    '<div>%s</div>' % (html.escape(line) if line else '<br>')
    for line in text(RSK01).split('\r\n')[:-1]) + '</body></html>'
msg.add_alternative(body, subtype='html', charset='utf-8', cte='base64')
write('utf8_base64.eml', msg.as_bytes())

# Today: Quoted-Printable UTF-8.
msg = EmailMessage(policy=policy(True))
headers(msg, 'Mail 16.0', datetime(2023, 2, 8, 18, 40, tzinfo=JST))
msg.set_content(text(RSK01), charset='utf-8', cte='quoted-printable')
write('utf8_qp.eml', msg.as_bytes())

# The sheet attached: a short note as the body, the sheet as E03.TXT in Base64.
msg = EmailMessage(policy=policy(True))
headers(msg, 'Mailer 2010', datetime(2012, 6, 30, 12, 0, tzinfo=JST))
msg.set_content('今週のシートを添付します。\nよろしくお願いします。\n', charset='iso-2022-jp')
msg.add_attachment(E03, 'application', 'octet-stream', filename='E03.TXT')
write('attachment.eml', msg.as_bytes())

# The attachment's name in Japanese (RFC 2231), the sheet in Shift_JIS as text/plain.
msg = EmailMessage(policy=policy(True))
headers(msg, 'Mailer 2010', datetime(2015, 1, 9, 7, 45, tzinfo=JST))
msg.set_content('シートです。\n', charset='utf-8')
msg.add_attachment(RSK01, 'text', 'plain', filename='山田のシート.txt',
                   params={'charset': 'Shift_JIS'})
write('attachment_named.eml', msg.as_bytes())

# Two sheets in one message: nothing mended, each one's place named.
msg = EmailMessage(policy=policy(True))
headers(msg, 'Mailer 2010', datetime(2016, 3, 3, 3, 3, tzinfo=JST))
msg.set_content('二機分です。\n', charset='utf-8')
msg.add_attachment(RSK01, 'application', 'octet-stream', filename='RSK01.TXT')
msg.add_attachment(E03, 'application', 'octet-stream', filename='E03.TXT')
write('two_sheets.eml', msg.as_bytes())

# Bodies saved without their header.
write('iso2022jp_body.txt', text(KANA).encode('iso2022_jp_ext'))
write('base64_body.txt', base64.encodebytes(RSK01))
write('qp_body.txt', quopri.encodestring(RSK01))
write('html_body.html', ('<html><body>\r\n' + ''.join(
    html.escape(line) + '<br>\r\n' for line in text(RSK01).split('\r\n')[:-1]) +
    '</body></html>\r\n').encode('cp932'))
# A Base64 body that a mail program broke: one letter lost.
broken = bytearray(base64.encodebytes(RSK01))
del broken[100]
write('base64_broken.txt', bytes(broken))

# The sheets they were made from.
write('RSK01.TXT', RSK01)
write('KANA.TXT', KANA)
write('E03.TXT', E03)
