// tova FILE... [/w|/a]: reads the entry sheets and writes the report START.txt.

#include "driver/run.h"

int main(int argc, char** argv) { return tova::run(argc, argv); }
