// The writer of the job-action items.
#include "api_services.h"
#include "core/settings_store.h"
#include "store/setting_codec.h"

void ApiWriteActionSetting(HANDLE printer, DriverContext* context, ContextSettingItem* item, const WCHAR* iniPath) {
  if (item == nullptr) return;
  // Every job-action item is kept under one key, as an unsigned 16-bit value.
  const WCHAR* key = item->key;
  const ULONG_PTR typeWord = item->typeWord;
  item->key = u"xdmAction";
  item->typeWord = CfgMakeTypeWord(CfgTypeWordClass(typeWord), kTypeU16, CfgTypeWordSize(typeWord));
  StoWriteSetting(printer, context, item, iniPath);
  item->key = key;
  item->typeWord = typeWord;
}
