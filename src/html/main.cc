// tova-html FILE... [/w|/a]: writes the report of the entry sheets as the web page START.html.

#include "html/html_run.h"

int main(int argc, char** argv) { return tova::run_html(argc, argv); }
