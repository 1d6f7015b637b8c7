// Text producers of the PJL job header generator (not built yet). Each answers as an empty list:
// length 0 in the measure pass, nothing written in the write pass, so the job, page-start and
// page-end records go out with empty texts.
#include "stream_writer.h"

namespace {

int EmptyList(LONG* length) {
  if (length != nullptr) *length = 0;
  return 0;
}

}  // namespace

int GrBuildJobStartText(DriverContext* /*context*/, LONG /*capacity*/, BYTE* /*buffer*/, LONG* length) {
  return EmptyList(length);
}

int GrBuildPageStartText(DriverContext* /*context*/, LONG /*capacity*/, BYTE* /*buffer*/, LONG* length) {
  return EmptyList(length);
}

int GrBuildPageEndText(DriverContext* /*context*/, LONG /*capacity*/, BYTE* /*buffer*/, LONG* length) {
  return EmptyList(length);
}
