// End-to-end tests: the real tova binary on real files in a scratch directory.
#include <gtest/gtest.h>
TEST(EndToEnd, Placeholder) {}
