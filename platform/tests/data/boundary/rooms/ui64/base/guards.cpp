#include "base/guards.h"
// #include "context.h"  a comment names no include


#include "printer/printer_data.h"  // bad: on line 5, after blank lines
