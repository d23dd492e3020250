// tova-check FILE...: says, per entry file, every problem that changes what tova reports.

#include "check/check_run.h"

int main(int argc, char** argv) { return tova::run_check(argc, argv); }
