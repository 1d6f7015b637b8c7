#include "printer/printer_data.h"
#include "base/guards.h"  // allowed
#  include "lists/preset_files.h"  // bad: spaces after the hash
