# The rooms of the tree and what each may reach, read by the include check
# (check_room_includes.cmake) and the calls check over the libraries' objects
# (check_room_calls.cmake), so that both hold the one order.
#
# A row is "room : rooms it may reach". Each row names only rooms to its right in its folder's
# order, so no two rooms reach each other; the one exception is a floor of two rooms that name each
# other and meet only through an interface header each way (room_gates below).
#   ui64:   ui64 (top files) -> install -> dialogs -> sheets -> lists -> printer -> base
#   common: settings -> store -> api -> {model, core} -> db -> text
set(room_table
  "ui64            : ui64/install ui64/dialogs ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/install    : ui64/dialogs ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/dialogs    : ui64/sheets ui64/lists ui64/printer ui64/base"
  "ui64/sheets     : ui64/lists ui64/printer ui64/base"
  "ui64/lists      : ui64/printer ui64/base"
  "ui64/printer    : ui64/base"
  "ui64/base       :"
  "common/settings : common/store common/api common/model common/core common/db common/text"
  "common/store    : common/api common/model common/core common/db common/text"
  "common/api      : common/model common/core common/db common/text"
  "common/model    : common/core common/db common/text"
  "common/core     : common/model common/db common/text"
  "common/db       : common/text"
  "common/text     :"
)

# The floor of two rooms: "room -> room : the header that declares what the first may use of the
# second". The calls check allows between them only what that header declares; the includes
# between them are held by check_core_model_includes.cmake, which allows only that header.
set(room_gates
  "common/model -> common/core  : common/core/context_services.h"
  "common/core  -> common/model : common/model/model_services.h"
)
