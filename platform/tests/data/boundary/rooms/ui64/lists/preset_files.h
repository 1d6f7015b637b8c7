#pragma once
#include "printer/printer_data.h"  // allowed
