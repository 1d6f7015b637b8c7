// Set up through winplat_testing before the sheet opens.
#pragma once
