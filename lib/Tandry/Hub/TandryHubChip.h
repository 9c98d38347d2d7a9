#ifndef TANDRY_HUB_TANDRYHUBCHIP_H
#define TANDRY_HUB_TANDRYHUBCHIP_H

#include <memory>
#include <string>

#include "hostui/HostTextField.h"

//! What the two composers share: the recipient chips, their alert and the screens' colours.
namespace tandry
{

//! Widest chip, in points.
constexpr int kChipMaxWidth = 290;
constexpr int kChipHeight = 25;

//! A recipient chip showing text: white, centred 17-point text on the chip blue, rounded on
//! platform version 3 and later, no autocorrection, the delegate given; 25 high and as wide as
//! the text measured within measureWidth plus 20, whole points, at most 290.
std::shared_ptr<host::HostTextField> makeChip(const std::string& text, double measureWidth, host::IHostTextFieldDelegate* delegate);

//! The chip's width rule for a text.
int chipWidth(const std::string& text, double measureWidth);

//! The composers' alert: no title, the message and the OK button of the hub language, with no
//! delegate; the bridge keeps it.
void showComposerAlert(const std::string& message);

//! The platform's named colours the composers use.
constexpr host::SHostColor kWhite{1, 1, 1, 1};
constexpr host::SHostColor kLightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};
constexpr host::SHostColor kGray{0.5, 0.5, 0.5, 1};
constexpr host::SHostColor kClear{0, 0, 0, 0};

} // namespace tandry

#endif
