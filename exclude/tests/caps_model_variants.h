// Variants of the test model description that the capability tests and benchmark share: text
// edits of the model and the one that makes every gated capability list answer.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A change of the model description: `from` replaced by `to` (`from` must occur), or `to`
// appended when `from` is empty.
using ModelEdit = std::pair<std::string, std::string>;

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of the model's item block that opens with "*OpenUI *<symbol>:" up to and including its
// CloseUI line; empty when there is none.
inline std::string ModelBlock(const std::string& model, const std::string& symbol) {
  const size_t start = model.find("*OpenUI *" + symbol + ":");
  const std::string close = "*CloseUI: *" + symbol + "\n";
  const size_t end = model.find(close, start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return model.substr(start, end + close.size() - start);
}

inline std::string CapsBaseModel(const std::string& sourceDir) {
  return ReadTextFile(sourceDir + "/common/tests/data/TV52Q179.WXD");
}

// The model with the edits applied in order; false when a text to replace is missing.
inline bool ApplyModelEdits(std::string& model, const std::vector<ModelEdit>& edits) {
  for (const auto& [from, to] : edits) {
    if (from.empty()) {
      model += to;
      continue;
    }
    const size_t at = model.find(from);
    if (at == std::string::npos) return false;
    model.replace(at, from.size(), to);
  }
  return true;
}

// The output size as a list of papers with their dimensions: the paper item under the output
// size's symbol, without its command.
inline std::string PrintSizeAsPapers(const std::string& model) {
  std::string block = ModelBlock(model, "WXD_IDC_PRESET_CHOICE_PAPERSIZE");
  const size_t command = block.find("*OptionCommand");
  block.erase(command, block.find('\n', command) + 1 - command);
  for (size_t at = 0; (at = block.find("CHOICE_PAPERSIZE", at)) != std::string::npos; at += 16) {
    block.replace(at, 16, "CHOICE_PRINTSIZE");
  }
  return block;
}

// The output sizes as papers with their dimensions (the model lists them as a plain list).
inline std::vector<ModelEdit> CompleteModel(const std::string& model) {
  return {{ModelBlock(model, "WXD_IDC_PRESET_CHOICE_PRINTSIZE"), PrintSizeAsPapers(model)}};
}

// Items of the header and footer and of the text stamp, which the test model leaves out: positions
// and forms as short lists, the font sizes, angle and line pitch as Numeric ranges.
inline std::vector<ModelEdit> PageMarksModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_HF_CHOICE_DATE_POS: PickOne\n"
      "*WXD_IDC_HF_CHOICE_DATE_POS: IDList { IDS_HF_POS_TR IDS_HF_POS_TL }\n"
      "*DefaultWXD_IDC_HF_CHOICE_DATE_POS: IDS_HF_POS_TR\n*CloseUI: *WXD_IDC_HF_CHOICE_DATE_POS\n"
      "*OpenUI *WXD_IDC_HF_CHOICE_DATE_FORM: PickOne\n"
      "*WXD_IDC_HF_CHOICE_DATE_FORM: IDList { IDS_HF_DATE_FORM_MDY_SLASH IDS_HF_DATE_FORM_YMD_DOT }\n"
      "*DefaultWXD_IDC_HF_CHOICE_DATE_FORM: IDS_HF_DATE_FORM_MDY_SLASH\n*CloseUI: *WXD_IDC_HF_CHOICE_DATE_FORM\n"
      "*OpenUI *WXD_IDC_HF_CHOICE_PAGE_POS: PickOne\n"
      "*WXD_IDC_HF_CHOICE_PAGE_POS: IDList { IDS_HF_POS_BR IDS_HF_POS_BC }\n"
      "*DefaultWXD_IDC_HF_CHOICE_PAGE_POS: IDS_HF_POS_BC\n*CloseUI: *WXD_IDC_HF_CHOICE_PAGE_POS\n"
      "*OpenUI *WXD_IDC_HF_CHOICE_STR_POS: PickOne\n"
      "*WXD_IDC_HF_CHOICE_STR_POS: IDList { IDS_HF_POS_TC IDS_HF_POS_BL }\n"
      "*DefaultWXD_IDC_HF_CHOICE_STR_POS: IDS_HF_POS_TC\n*CloseUI: *WXD_IDC_HF_CHOICE_STR_POS\n"
      "*OpenUI *WXD_IDC_HF_CHOICE_STR_FORM: PickOne\n"
      "*WXD_IDC_HF_CHOICE_STR_FORM: IDList { IDS_HF_STR_FORM_FILE IDS_HF_STR_FORM_STRING }\n"
      "*DefaultWXD_IDC_HF_CHOICE_STR_FORM: IDS_HF_STR_FORM_FILE\n*CloseUI: *WXD_IDC_HF_CHOICE_STR_FORM\n"
      "*OpenUI *WXD_IDC_HF_EDIT_SIZE: Numeric\n*NumericValue: \"0 10 6 72 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_HF_EDIT_SIZE\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOR: PickOne\n"
      "*WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOR: IDList { IDS_ILLEGALCOPY_PROTECT_COLOR_BLACK "
      "IDS_ILLEGALCOPY_PROTECT_COLOR_CYAN }\n"
      "*DefaultWXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOR: IDS_ILLEGALCOPY_PROTECT_COLOR_BLACK\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_COLOR\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_DENSITY: Numeric\n*NumericValue: \"0 3 1 5 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_DENSITY\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN_TYPE: PickOne\n"
      "*WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN_TYPE: IDList { IDB_E_MS_SEK IDB_E_MS_AMI }\n"
      "*DefaultWXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN_TYPE: IDB_E_MS_SEK\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_PATTERN_TYPE\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONTSTYLE: PickOne\n"
      "*WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONTSTYLE: IDList { IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_NORMAL "
      "IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_BOLD }\n"
      "*DefaultWXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONTSTYLE: IDS_ILLEGALCOPY_PROTECT_FONTSTYLE_NORMAL\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_FONTSTYLE\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION: PickOne\n"
      "*WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION: IDList { IDS_ILLEGALCOPY_PROTECT_POS_CENTER_TILE "
      "IDS_ILLEGALCOPY_PROTECT_POS_TL_TILE }\n"
      "*DefaultWXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION: IDS_ILLEGALCOPY_PROTECT_POS_CENTER_TILE\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_CHOICE_POSITION\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SIZE: Numeric\n*NumericValue: \"0 36 10 144 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SIZE\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_ANGLE: Numeric\n*NumericValue: \"0 0 0 90 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_ANGLE\n"
      "*OpenUI *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SPACE: Numeric\n*NumericValue: \"0 10 5 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_ILLEGALCOPY_PROTECT_EDIT_SPACE\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// A finisher installed, and punching, which the test model leaves out: the function and two of
// its positions, the default on the left.
inline std::vector<ModelEdit> FinisherModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_FINISH_CHOICE_PUNCH: Boolean\n"
      "*WXD_IDC_FINISH_CHOICE_PUNCH True: \"ON\"\n*WXD_IDC_FINISH_CHOICE_PUNCH False: \"OFF\"\n"
      "*DefaultWXD_IDC_FINISH_CHOICE_PUNCH: False\n*CloseUI: *WXD_IDC_FINISH_CHOICE_PUNCH\n"
      "*OpenUI *WXD_IDC_FINISH_CHOICE_PUNCH_TYPE: PickOne\n"
      "*WXD_IDC_FINISH_CHOICE_PUNCH_TYPE: IDList { IDB_E_PUN_L_P IDB_E_PUN_T_P }\n"
      "*DefaultWXD_IDC_FINISH_CHOICE_PUNCH_TYPE: IDB_E_PUN_L_P\n*CloseUI: *WXD_IDC_FINISH_CHOICE_PUNCH_TYPE\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}, {"*DefaultWXD_OptionFinMF: False", "*DefaultWXD_OptionFinMF: True"}};
}

// N-up and scaling, which the test model leaves out: the functions, two layouts of two kinds, the
// border line, the scale types and the centring.
inline std::vector<ModelEdit> LayoutFunctionsModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP: Boolean\n"
      "*WXD_IDC_EDIT_CHOICE_NUP True: \"ON\"\n*WXD_IDC_EDIT_CHOICE_NUP False: \"OFF\"\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP: False\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP\n"
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_KIND: PickOne\n"
      "*WXD_IDC_EDIT_CHOICE_NUP_KIND: IDList { IDS_NUP_2IN1 IDS_NUP_4IN1 }\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP_KIND: IDS_NUP_2IN1\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_KIND\n"
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_TYPE: PickOne\n"
      "*WXD_IDC_EDIT_CHOICE_NUP_TYPE: IDList { IDB_E_LAY_2A_P IDB_E_LAY_4A_P }\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP_TYPE: IDB_E_LAY_2A_P\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_TYPE\n"
      "*OpenUI *WXD_IDC_EDIT_CHOICE_NUP_LINE: Boolean\n"
      "*WXD_IDC_EDIT_CHOICE_NUP_LINE True: \"ON\"\n*WXD_IDC_EDIT_CHOICE_NUP_LINE False: \"OFF\"\n"
      "*DefaultWXD_IDC_EDIT_CHOICE_NUP_LINE: False\n*CloseUI: *WXD_IDC_EDIT_CHOICE_NUP_LINE\n"
      "*OpenUI *WXD_IDC_BASIC_CHOICE_SCALE: Boolean\n"
      "*WXD_IDC_BASIC_CHOICE_SCALE True: \"ON\"\n*WXD_IDC_BASIC_CHOICE_SCALE False: \"OFF\"\n"
      "*DefaultWXD_IDC_BASIC_CHOICE_SCALE: False\n*CloseUI: *WXD_IDC_BASIC_CHOICE_SCALE\n"
      "*OpenUI *WXD_IDC_BASIC_CHOICE_SCALE_TYPE: PickOne\n"
      "*WXD_IDC_BASIC_CHOICE_SCALE_TYPE: IDList { IDS_SCALE_ZOOM IDS_SCALE_PAPER IDS_SCALE_INDEPENDENCE }\n"
      "*DefaultWXD_IDC_BASIC_CHOICE_SCALE_TYPE: IDS_SCALE_ZOOM\n*CloseUI: *WXD_IDC_BASIC_CHOICE_SCALE_TYPE\n"
      "*OpenUI *WXD_IDC_BASIC_CHOICE_CENTERING: Boolean\n"
      "*WXD_IDC_BASIC_CHOICE_CENTERING True: \"ON\"\n*WXD_IDC_BASIC_CHOICE_CENTERING False: \"OFF\"\n"
      "*DefaultWXD_IDC_BASIC_CHOICE_CENTERING: False\n*CloseUI: *WXD_IDC_BASIC_CHOICE_CENTERING\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// Covers, mark paper, Z-folding and the image shift, which the test model leaves out: each
// function with two of its types or positions (and the mark paper's trays).
inline std::vector<ModelEdit> CoversAndShiftModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_BASIC_CHOICE_COVER: Boolean\n"
      "*WXD_IDC_BASIC_CHOICE_COVER True: \"ON\"\n*WXD_IDC_BASIC_CHOICE_COVER False: \"OFF\"\n"
      "*DefaultWXD_IDC_BASIC_CHOICE_COVER: False\n*CloseUI: *WXD_IDC_BASIC_CHOICE_COVER\n"
      "*OpenUI *WXD_RADIOLIST_9: PickOne\n"
      "*WXD_RADIOLIST_9: IDList { IDC_COVER_RADIO_SPRINT IDC_COVER_RADIO_DPRINT }\n"
      "*DefaultWXD_RADIOLIST_9: IDC_COVER_RADIO_SPRINT\n*CloseUI: *WXD_RADIOLIST_9\n"
      "*OpenUI *WXD_IDC_BASIC_CHOICE_MARKPAPER: Boolean\n"
      "*WXD_IDC_BASIC_CHOICE_MARKPAPER True: \"ON\"\n*WXD_IDC_BASIC_CHOICE_MARKPAPER False: \"OFF\"\n"
      "*DefaultWXD_IDC_BASIC_CHOICE_MARKPAPER: False\n*CloseUI: *WXD_IDC_BASIC_CHOICE_MARKPAPER\n"
      "*OpenUI *WXD_RADIOLIST_10: PickOne\n"
      "*WXD_RADIOLIST_10: IDList { IDC_MARK_RADIO_NOPRINT IDC_MARK_RADIO_SPRINT }\n"
      "*DefaultWXD_RADIOLIST_10: IDC_MARK_RADIO_NOPRINT\n*CloseUI: *WXD_RADIOLIST_10\n"
      "*OpenUI *WXD_IDC_MARK_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_MARK_CHOICE_TRAY: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 }\n"
      "*DefaultWXD_IDC_MARK_CHOICE_TRAY: IDS_SOURCE_TRAY1\n*CloseUI: *WXD_IDC_MARK_CHOICE_TRAY\n"
      "*OpenUI *WXD_IDC_FINISH_CHOICE_Z_FOLD: Boolean\n"
      "*WXD_IDC_FINISH_CHOICE_Z_FOLD True: \"ON\"\n*WXD_IDC_FINISH_CHOICE_Z_FOLD False: \"OFF\"\n"
      "*DefaultWXD_IDC_FINISH_CHOICE_Z_FOLD: False\n*CloseUI: *WXD_IDC_FINISH_CHOICE_Z_FOLD\n"
      "*OpenUI *WXD_IDC_FINISH_CHOICE_Z_FOLD_TYPE: PickOne\n"
      "*WXD_IDC_FINISH_CHOICE_Z_FOLD_TYPE: IDList { IDB_E_Z_FOLD_R IDB_E_Z_FOLD_L }\n"
      "*DefaultWXD_IDC_FINISH_CHOICE_Z_FOLD_TYPE: IDB_E_Z_FOLD_R\n*CloseUI: *WXD_IDC_FINISH_CHOICE_Z_FOLD_TYPE\n"
      "*OpenUI *WXD_IDC_FINISH_CHOICE_MARGIN: Boolean\n"
      "*WXD_IDC_FINISH_CHOICE_MARGIN True: \"ON\"\n*WXD_IDC_FINISH_CHOICE_MARGIN False: \"OFF\"\n"
      "*DefaultWXD_IDC_FINISH_CHOICE_MARGIN: False\n*CloseUI: *WXD_IDC_FINISH_CHOICE_MARGIN\n"
      "*OpenUI *WXD_IDC_MARGIN_CHOICE_POSITION: PickOne\n"
      "*WXD_IDC_MARGIN_CHOICE_POSITION: IDList { IDS_MARGIN_SHIFT_RB IDS_MARGIN_SHIFT_LT }\n"
      "*DefaultWXD_IDC_MARGIN_CHOICE_POSITION: IDS_MARGIN_SHIFT_RB\n*CloseUI: *WXD_IDC_MARGIN_CHOICE_POSITION\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// Colour adjustment, which the test model leaves out: the four colour planes, each on; adjusting
// all at once or per object, the object, two grey modes, and brightness, contrast, saturation and
// the colour balance from -50 to 50.
inline std::vector<ModelEdit> ColourAdjustModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_USER_OTHERS_CHOICE_C: Boolean\n"
      "*WXD_IDC_USER_OTHERS_CHOICE_C True: \"ON\"\n*WXD_IDC_USER_OTHERS_CHOICE_C False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_OTHERS_CHOICE_C: True\n*CloseUI: *WXD_IDC_USER_OTHERS_CHOICE_C\n"
      "*OpenUI *WXD_IDC_USER_OTHERS_CHOICE_M: Boolean\n"
      "*WXD_IDC_USER_OTHERS_CHOICE_M True: \"ON\"\n*WXD_IDC_USER_OTHERS_CHOICE_M False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_OTHERS_CHOICE_M: True\n*CloseUI: *WXD_IDC_USER_OTHERS_CHOICE_M\n"
      "*OpenUI *WXD_IDC_USER_OTHERS_CHOICE_Y: Boolean\n"
      "*WXD_IDC_USER_OTHERS_CHOICE_Y True: \"ON\"\n*WXD_IDC_USER_OTHERS_CHOICE_Y False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_OTHERS_CHOICE_Y: True\n*CloseUI: *WXD_IDC_USER_OTHERS_CHOICE_Y\n"
      "*OpenUI *WXD_IDC_USER_OTHERS_CHOICE_K: Boolean\n"
      "*WXD_IDC_USER_OTHERS_CHOICE_K True: \"ON\"\n*WXD_IDC_USER_OTHERS_CHOICE_K False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_OTHERS_CHOICE_K: True\n*CloseUI: *WXD_IDC_USER_OTHERS_CHOICE_K\n"
      "*OpenUI *WXD_RADIOLIST_13: PickOne\n"
      "*WXD_RADIOLIST_13: IDList { IDC_USER_QUALITY_RADIO_ALL IDC_USER_QUALITY_RADIO_OBJECT }\n"
      "*DefaultWXD_RADIOLIST_13: IDC_USER_QUALITY_RADIO_ALL\n*CloseUI: *WXD_RADIOLIST_13\n"
      "*OpenUI *WXD_RADIOLIST_14: PickOne\n"
      "*WXD_RADIOLIST_14: IDList { IDC_USER_QUALITY_RADIO_TEXT IDC_USER_QUALITY_RADIO_LINE "
      "IDC_USER_QUALITY_RADIO_PHOTO }\n"
      "*DefaultWXD_RADIOLIST_14: IDC_USER_QUALITY_RADIO_TEXT\n*CloseUI: *WXD_RADIOLIST_14\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: PickOne\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: IDList { IDS_GRAY_AUTO_DOC IDS_GRAY_AUTO_PHOTO }\n"
      "*DefaultWXD_IDC_USER_QUALITY_CHOICE_GLAYMODE: IDS_GRAY_AUTO_DOC\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_GLAYMODE\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_BRIGHTNESS\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_CONTRAST: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_CONTRAST\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_SATURATION: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_SATURATION\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCER: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCER\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEG: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEG\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEB: Numeric\n*NumericValue: \"0 0 -50 50 0 0 1 1\"\n"
      "*CloseUI: *WXD_IDC_USER_QUALITY_EDIT_COLORBALANCEB\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// Back and reverse covers and the manual tray's own orientation, which the test model leaves out:
// the functions, their kinds and two trays each, the defaults on the first.
inline std::vector<ModelEdit> BackCoversModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_CVRMARK_CHOICE_BACKCOVER: Boolean\n"
      "*WXD_IDC_CVRMARK_CHOICE_BACKCOVER True: \"ON\"\n*WXD_IDC_CVRMARK_CHOICE_BACKCOVER False: \"OFF\"\n"
      "*DefaultWXD_IDC_CVRMARK_CHOICE_BACKCOVER: False\n*CloseUI: *WXD_IDC_CVRMARK_CHOICE_BACKCOVER\n"
      "*OpenUI *WXD_RADIOLIST_20: PickOne\n"
      "*WXD_RADIOLIST_20: IDList { IDC_BACKCOVER_RADIO_NOPRINT IDC_BACKCOVER_RADIO_SPRINT "
      "IDC_BACKCOVER_RADIO_DPRINT }\n"
      "*DefaultWXD_RADIOLIST_20: IDC_BACKCOVER_RADIO_SPRINT\n*CloseUI: *WXD_RADIOLIST_20\n"
      "*OpenUI *WXD_IDC_BACKCOVER_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_BACKCOVER_CHOICE_TRAY: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 }\n"
      "*DefaultWXD_IDC_BACKCOVER_CHOICE_TRAY: IDS_SOURCE_TRAY1\n*CloseUI: *WXD_IDC_BACKCOVER_CHOICE_TRAY\n"
      "*OpenUI *WXD_IDC_CVRMARK_CHOICE_REVERSECOVER: Boolean\n"
      "*WXD_IDC_CVRMARK_CHOICE_REVERSECOVER True: \"ON\"\n*WXD_IDC_CVRMARK_CHOICE_REVERSECOVER False: \"OFF\"\n"
      "*DefaultWXD_IDC_CVRMARK_CHOICE_REVERSECOVER: False\n*CloseUI: *WXD_IDC_CVRMARK_CHOICE_REVERSECOVER\n"
      "*OpenUI *WXD_RADIOLIST_24: PickOne\n"
      "*WXD_RADIOLIST_24: IDList { IDC_REVERSECOVER_RADIO_NOPRINT IDC_REVERSECOVER_RADIO_PRINT }\n"
      "*DefaultWXD_RADIOLIST_24: IDC_REVERSECOVER_RADIO_NOPRINT\n*CloseUI: *WXD_RADIOLIST_24\n"
      "*OpenUI *WXD_IDC_REVERSECOVER_CHOICE_TRAY: PickOne\n"
      "*WXD_IDC_REVERSECOVER_CHOICE_TRAY: IDList { IDS_SOURCE_TRAY1 IDS_SOURCE_TRAY2 }\n"
      "*DefaultWXD_IDC_REVERSECOVER_CHOICE_TRAY: IDS_SOURCE_TRAY1\n*CloseUI: *WXD_IDC_REVERSECOVER_CHOICE_TRAY\n"
      "*OpenUI *WXD_IDC_ORIENTATION_CHOICE_ORIENTATION: Boolean\n"
      "*WXD_IDC_ORIENTATION_CHOICE_ORIENTATION True: \"ON\"\n*WXD_IDC_ORIENTATION_CHOICE_ORIENTATION False: \"OFF\"\n"
      "*DefaultWXD_IDC_ORIENTATION_CHOICE_ORIENTATION: False\n*CloseUI: *WXD_IDC_ORIENTATION_CHOICE_ORIENTATION\n"
      "*OpenUI *WXD_RADIOLIST_23: PickOne\n"
      "*WXD_RADIOLIST_23: IDList { IDC_ORIENTATION_RADIO_PORTRAIT IDC_ORIENTATION_RADIO_LANDSCAPE }\n"
      "*DefaultWXD_RADIOLIST_23: IDC_ORIENTATION_RADIO_LANDSCAPE\n*CloseUI: *WXD_RADIOLIST_23\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// Output items the test model leaves out: paper rotation and its mode, spooling as metafiles and
// printing as an image.
inline std::vector<ModelEdit> OutputOthersModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_ROTATION3_CHOICE_DIRECTION: Boolean\n"
      "*WXD_IDC_ROTATION3_CHOICE_DIRECTION True: \"ON\"\n*WXD_IDC_ROTATION3_CHOICE_DIRECTION False: \"OFF\"\n"
      "*DefaultWXD_IDC_ROTATION3_CHOICE_DIRECTION: False\n*CloseUI: *WXD_IDC_ROTATION3_CHOICE_DIRECTION\n"
      "*OpenUI *WXD_RADIOLIST_32: PickOne\n"
      "*WXD_RADIOLIST_32: IDList { IDC_ROTATION3_RADIO_PRINTER IDC_ROTATION3_RADIO_EMULATION }\n"
      "*DefaultWXD_RADIOLIST_32: IDC_ROTATION3_RADIO_PRINTER\n*CloseUI: *WXD_RADIOLIST_32\n"
      "*OpenUI *WXD_IDC_OTHERS_CHOICE_EMFSPOOL: Boolean\n"
      "*WXD_IDC_OTHERS_CHOICE_EMFSPOOL True: \"ON\"\n*WXD_IDC_OTHERS_CHOICE_EMFSPOOL False: \"OFF\"\n"
      "*DefaultWXD_IDC_OTHERS_CHOICE_EMFSPOOL: False\n*CloseUI: *WXD_IDC_OTHERS_CHOICE_EMFSPOOL\n"
      "*OpenUI *WXD_IDC_USER_OTHERS_CHOICE_IMAGE: Boolean\n"
      "*WXD_IDC_USER_OTHERS_CHOICE_IMAGE True: \"ON\"\n*WXD_IDC_USER_OTHERS_CHOICE_IMAGE False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_OTHERS_CHOICE_IMAGE: False\n*CloseUI: *WXD_IDC_USER_OTHERS_CHOICE_IMAGE\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// Colour matching, which the test model leaves out: the switch, who matches, three intents, and
// matching on the printer's side.
inline std::vector<ModelEdit> ColourMatchingModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM: Boolean\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM True: \"ON\"\n*WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM: False\n*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_ICMPROGRAM\n"
      "*OpenUI *WXD_IDC_ICM_CHOICE_TYPE: PickOne\n"
      "*WXD_IDC_ICM_CHOICE_TYPE: IDList { IDS_ICM_SYSTEM IDS_ICM_DRIVER }\n"
      "*DefaultWXD_IDC_ICM_CHOICE_TYPE: IDS_ICM_SYSTEM\n*CloseUI: *WXD_IDC_ICM_CHOICE_TYPE\n"
      "*OpenUI *WXD_IDC_ICM_CHOICE_INTENT: PickOne\n"
      "*WXD_IDC_ICM_CHOICE_INTENT: IDList { IDS_ICM_INTENT_GRAPHIC IDS_ICM_INTENT_IMAGE IDS_ICM_INTENT_PROOF }\n"
      "*DefaultWXD_IDC_ICM_CHOICE_INTENT: IDS_ICM_INTENT_GRAPHIC\n*CloseUI: *WXD_IDC_ICM_CHOICE_INTENT\n"
      "*OpenUI *WXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE: Boolean\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE True: \"ON\"\n"
      "*WXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE False: \"OFF\"\n"
      "*DefaultWXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE: False\n*CloseUI: *WXD_IDC_USER_QUALITY_CHOICE_PRINTERSIDE\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// The job notices and the preview before printing, which the test model leaves out.
inline std::vector<ModelEdit> UtilityModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT: Boolean\n"
      "*WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT True: \"ON\"\n*WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT False: \"OFF\"\n"
      "*DefaultWXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT: False\n*CloseUI: *WXD_IDC_UTILITY_CHOICE_NOTIFY_PRINTOUT\n"
      "*OpenUI *WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR: Boolean\n"
      "*WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR True: \"ON\"\n*WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR False: \"OFF\"\n"
      "*DefaultWXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR: False\n*CloseUI: *WXD_IDC_UTILITY_CHOICE_NOTIFY_ERROR\n"
      "*OpenUI *WXD_IDC_UTILITY_CHOICE_PREVIEW: Boolean\n"
      "*WXD_IDC_UTILITY_CHOICE_PREVIEW True: \"ON\"\n*WXD_IDC_UTILITY_CHOICE_PREVIEW False: \"OFF\"\n"
      "*DefaultWXD_IDC_UTILITY_CHOICE_PREVIEW: False\n*CloseUI: *WXD_IDC_UTILITY_CHOICE_PREVIEW\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// The media of covers, mark paper and chapter sheets, which the test model leaves out: plain or
// recycled paper each.
inline std::vector<ModelEdit> CoverMediaModel() {
  const std::string items =
      "*OpenUI *WXD_IDC_COVER_CHOICE_MEDIATYPE: PickOne\n"
      "*WXD_IDC_COVER_CHOICE_MEDIATYPE: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }\n"
      "*DefaultWXD_IDC_COVER_CHOICE_MEDIATYPE: IDS_MEDIATYPE_NORMAL\n*CloseUI: *WXD_IDC_COVER_CHOICE_MEDIATYPE\n"
      "*OpenUI *WXD_IDC_BACKCOVER_CHOICE_MEDIATYPE: PickOne\n"
      "*WXD_IDC_BACKCOVER_CHOICE_MEDIATYPE: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }\n"
      "*DefaultWXD_IDC_BACKCOVER_CHOICE_MEDIATYPE: IDS_MEDIATYPE_NORMAL\n"
      "*CloseUI: *WXD_IDC_BACKCOVER_CHOICE_MEDIATYPE\n"
      "*OpenUI *WXD_IDC_MARK_CHOICE_MEDIATYPE: PickOne\n"
      "*WXD_IDC_MARK_CHOICE_MEDIATYPE: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }\n"
      "*DefaultWXD_IDC_MARK_CHOICE_MEDIATYPE: IDS_MEDIATYPE_NORMAL\n*CloseUI: *WXD_IDC_MARK_CHOICE_MEDIATYPE\n"
      "*OpenUI *WXD_IDC_CHAPTER_CHOICE_MEDIATYPE: PickOne\n"
      "*WXD_IDC_CHAPTER_CHOICE_MEDIATYPE: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }\n"
      "*DefaultWXD_IDC_CHAPTER_CHOICE_MEDIATYPE: IDS_MEDIATYPE_NORMAL\n*CloseUI: *WXD_IDC_CHAPTER_CHOICE_MEDIATYPE\n"
      "*OpenUI *WXD_IDC_REVERSECOVER_CHOICE_MEDIATYPE: PickOne\n"
      "*WXD_IDC_REVERSECOVER_CHOICE_MEDIATYPE: IDList { IDS_MEDIATYPE_NORMAL IDS_MEDIATYPE_RECYCLED }\n"
      "*DefaultWXD_IDC_REVERSECOVER_CHOICE_MEDIATYPE: IDS_MEDIATYPE_NORMAL\n"
      "*CloseUI: *WXD_IDC_REVERSECOVER_CHOICE_MEDIATYPE\n";
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}

// The job actions a job-binding application offers, which the test model leaves out: merging,
// proof, secure, stored and overlay jobs, holding, saving, and printing and saving, each a switch.
inline std::vector<ModelEdit> JobActionsModel() {
  std::string items;
  for (const char* action : {"MERGE", "PROOF", "SECURITY", "STORED", "OVERLAY", "HOLD", "SAVE", "PRINT_AND_SAVE"}) {
    const std::string symbol = std::string("WXD_IDC_ACTION_CHOICE_") + action;
    items += "*OpenUI *" + symbol + ": Boolean\n*" + symbol + " True: \"ON\"\n*" + symbol + " False: \"OFF\"\n*Default" +
             symbol + ": False\n*CloseUI: *" + symbol + "\n";
  }
  const std::string duplex = "*OpenUI *WXD_IDC_EDIT_CHOICE_DUPLEX: Boolean\n";
  return {{duplex, items + duplex}};
}
