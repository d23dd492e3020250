// Compiled by the floors' build tests with the include roots of one floor: it includes the one
// header TOVA_PROBE_HEADER names, from a floor below (it compiles) or above (it must not).

#include TOVA_PROBE_HEADER
