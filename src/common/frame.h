#pragma once
// The common frame every program shows around its work area (lines 3-23):
//
//   line 1   company name (30) │ " Q U O R V E L " (18, highlight) │ ...  MM/DD/YY at column 72
//   line 2   ╞══════...══╧═══...═══╧══════...══╡
//   line 24  ╞═══...═══[ MESSAGES ]═══...═══╡   (" MESSAGES " in the highlight attribute)
//   line 25  the function-key bar (keybar.h) or a message (messages.h)

#include <string>
#include <string_view>

#include "common/link_parms.h"
#include "platform/screen.h"

namespace qrv {

// Code-page-437 characters of the frames and windows.
namespace cp437 {
inline constexpr char kSingleTopLeft = '\xDA', kSingleTopRight = '\xBF';
inline constexpr char kSingleBottomLeft = '\xC0', kSingleBottomRight = '\xD9';
inline constexpr char kSingleHorizontal = '\xC4', kSingleVertical = '\xB3';
inline constexpr char kDoubleTopLeft = '\xC9', kDoubleTopRight = '\xBB';
inline constexpr char kDoubleBottomLeft = '\xC8', kDoubleBottomRight = '\xBC';
inline constexpr char kDoubleHorizontal = '\xCD', kDoubleVertical = '\xBA';
inline constexpr char kFrameLeftEnd = '\xC6';   // ╞
inline constexpr char kFrameRightEnd = '\xB5';  // ╡
inline constexpr char kFrameBarFoot = '\xCF';   // ╧
inline constexpr char kShade = '\xB0';          // ░
}  // namespace cp437

// The rows of 80 border characters from which border lines are cut.
const std::string& singleLine();  // 80 x ─
const std::string& doubleLine();  // 80 x ═
const std::string& shadeLine();   // 80 x ░

// The title banner, padded to 18.
inline constexpr std::string_view kBanner = " Q U O R V E L    ";

// "MM/DD/YY" from YYMMDD (the date as it stands; eight spaces when `yymmdd` is not 6 digits).
std::string frameDate(std::string_view yymmdd);
// The menu's form: zeros before the first non-zero digit of MM/DD/YY, and a separator that
// follows only such zeros, become spaces ("01/05/26" shows " 1/05/26").
std::string suppressLeadingZeros(std::string_view date);

// Lines 1, 2 and 24 of the frame. `companyName` is cut to 30; `date` is the 8 characters shown
// at column 72.
void showFrame(Screen& screen, std::string_view companyName, std::string_view date);
// The frame from LINK-PARMS: LP_CO_NAME and frameDate(LP_DATE).
void showFrame(Screen& screen, const LinkParms& parms);

}  // namespace qrv
