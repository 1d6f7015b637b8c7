#pragma once
#include "core/records.h"  // another folder's room: not judged from ui64
