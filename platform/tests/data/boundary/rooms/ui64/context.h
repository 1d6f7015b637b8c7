// A top file: only the top files include it.
#pragma once
