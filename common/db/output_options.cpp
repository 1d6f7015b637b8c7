// The output options of the finishers and trays, in the order they are looked up, and the N-up
// kinds with their pages per sheet.
#include "db/output_options.h"

namespace {

constexpr WORD N = kOutputOptionNone;

constexpr OutputOptionRow kOutputOptions[kOutputOptionRows + 1] = {
    {10049, N, 5},   {10050, N, 7},   {10058, 31, 32}, {10059, 33, 34}, {10060, N, 36},  {10061, 37, 38},
    {10074, 31, 32}, {10075, 31, 32}, {10076, 31, 32}, {10077, 31, 32}, {10078, 6, 7},   {10079, 6, 7},
    {10080, 6, 7},   {10081, 6, 7},   {10082, 39, 40}, {10083, 42, 43}, {10084, 44, 45}, {10086, 39, 40},
    {10087, 39, 40}, {10088, 39, 40}, {10089, 39, 40}, {10090, 42, 43}, {10091, 42, 43}, {10092, 42, 43},
    {10093, 42, 43}, {10094, 44, 45}, {10095, 44, 45}, {10096, 44, 45}, {10097, 44, 45}, {10098, N, 33},
    {10099, N, 33},  {10100, N, 33},  {10101, N, 33},  {10102, N, 33},  {10103, N, 33},  {0xFFFF, 0, 0},
};

constexpr NupRow kNup[kNupRows] = {{0, 1}, {1, 2}, {2, 4}, {3, 9}, {4, 16}};

}  // namespace

const OutputOptionRow* CfgGetOutputOptionTable() { return kOutputOptions; }
const NupRow* CfgGetNupTable() { return kNup; }
