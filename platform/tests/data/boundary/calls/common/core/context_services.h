// What the model may use of the core.
#pragma once

int CfgContextFixture();
