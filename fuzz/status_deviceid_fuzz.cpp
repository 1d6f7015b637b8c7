// Fuzzes the IEEE 1284 device-ID parser with the bytes a device returns (no NUL behind them).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pjl_reply.h"
#include "printer_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrinterInfoEx info{};
  info.version = 404;
  PatParseDeviceId(std::string_view(reinterpret_cast<const char*>(data), size), &info);
  PrinterInfoFlat flat;
  PatFlattenPrinterInfo(&info, &flat, 0xFFFFFFFF);
  PatFreeRecordContents(&info);
  return 0;
}
