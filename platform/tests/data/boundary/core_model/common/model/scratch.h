#pragma once
#include <core/settings_store.h>
