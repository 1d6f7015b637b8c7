// What the core may use of the model. ModelHiddenFixture, named only in this comment, is not.
#pragma once

int ModelAskedFixture();
