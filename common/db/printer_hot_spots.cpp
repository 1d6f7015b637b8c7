// The hot spots of the printer pictures.
//
// PLACEHOLDER DATA, ours: the product's own rows are not known. One pair of tables serves every
// picture layout number. The input table has one row per value of the paper-source item (setting
// 13) of the model description, in value order; the output table one per value of the output-tray
// item (setting 53). The k-th row covers x 16k to 16(k+1), y 0-8 (inputs) or 10-18 (outputs), so
// that every spot lies inside the printer picture; no conditions, no offsets. The key is the value
// code, which is also the string id of the tray's name. The picture placed against the right side
// of its page counts x from its right edge: its rows run from -16k to -16(k+1).
#include "db/drawing_tables.h"

const HotSpotRow kInputTrayHotSpots[] = {
    {0, {0, 0, 16, 8}, 0, 1, 0, 0, nullptr},  // auto
    {0, {16, 0, 32, 8}, 0, 2, 0, 0, nullptr},  // tray 1
    {0, {32, 0, 48, 8}, 0, 3, 0, 0, nullptr},  // tray 2
    {0, {48, 0, 64, 8}, 0, 5, 0, 0, nullptr},  // tray 3
    {0, {64, 0, 80, 8}, 0, 169, 0, 0, nullptr},  // large-capacity tray
    {0, {80, 0, 96, 8}, 0, 4, 0, 0, nullptr},  // manual feed
    {0, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},
};
const HotSpotRow kOutputTrayHotSpots[] = {
    {0, {0, 10, 16, 18}, 0, 24, 0, 0, nullptr},  // default
    {0, {16, 10, 32, 18}, 0, 25, 0, 0, nullptr},  // tray
    {0, {32, 10, 48, 18}, 0, 26, 0, 0, nullptr},  // finisher shift
    {0, {48, 10, 64, 18}, 0, 27, 0, 0, nullptr},  // finisher proof
    {0, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},
};
const HotSpotRow kInputTrayHotSpotsFromRight[] = {
    {0, {0, 0, -16, 8}, 0, 1, 0, 0, nullptr},  // auto
    {0, {-16, 0, -32, 8}, 0, 2, 0, 0, nullptr},  // tray 1
    {0, {-32, 0, -48, 8}, 0, 3, 0, 0, nullptr},  // tray 2
    {0, {-48, 0, -64, 8}, 0, 5, 0, 0, nullptr},  // tray 3
    {0, {-64, 0, -80, 8}, 0, 169, 0, 0, nullptr},  // large-capacity tray
    {0, {-80, 0, -96, 8}, 0, 4, 0, 0, nullptr},  // manual feed
    {0, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},
};
const HotSpotRow kOutputTrayHotSpotsFromRight[] = {
    {0, {0, 10, -16, 18}, 0, 24, 0, 0, nullptr},  // default
    {0, {-16, 10, -32, 18}, 0, 25, 0, 0, nullptr},  // tray
    {0, {-32, 10, -48, 18}, 0, 26, 0, 0, nullptr},  // finisher shift
    {0, {-48, 10, -64, 18}, 0, 27, 0, 0, nullptr},  // finisher proof
    {0, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},
};
