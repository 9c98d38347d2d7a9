#ifndef LUMORA_GUI_CGUIMESSAGEBOX_H
#define LUMORA_GUI_CGUIMESSAGEBOX_H

#include "lumora/core/lumoraString.h"
#include "lumora/gui/CGUIWindow.h"

namespace lumora
{
namespace gui
{
class IGUIButton;
class IGUIStaticText;

//! Flags of a message box's answer buttons.
enum EMESSAGE_BOX_FLAG : std::int32_t
{
	EMBF_OK = 0x1,
	EMBF_CANCEL = 0x2,
	EMBF_YES = 0x4,
	EMBF_NO = 0x8
};

//! The toolkit's message box: a window with a word-wrapped text and the answer buttons of its
//! flags (OK, Cancel, Yes, No, left to right, centred as a group), centred vertically in its
//! parent. An answer (a button, or a key released after Return, 'Y', 'N' or Escape pressed it)
//! goes to the parent as EGUI_EVENT_MESSAGE_BOX_OK, _CANCEL, _YES or _NO, and the box removes
//! itself. Without a skin it lays out with the starting look's sizes and texts.
class CGUIMessageBox : public CGUIWindow
{
public:
	//! A null caption sets none; a null text is an empty one. The focus goes to the first button.
	CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text, std::int32_t flags,
				   IGUIElement* parent, std::int32_t id, const core::rect<std::int32_t>& rectangle);
	//! Drops the answer buttons and the text.
	~CGUIMessageBox() override;

	bool onEvent(const SEvent& event) override;

	//! The common attributes, then "OkayButton", "CancelButton", "YesButton", "NoButton" and
	//! "MessageText".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Rebuilds the buttons of the flags read.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Lays out the text and makes, moves or removes the answer buttons for the flags.
	void refreshControls();

	IGUIButton* getOkButton() const { return OkButton; }
	IGUIButton* getCancelButton() const { return CancelButton; }
	IGUIButton* getYesButton() const { return YesButton; }
	IGUIButton* getNoButton() const { return NoButton; }
	IGUIStaticText* getStaticText() const { return StaticText; }

private:
	//! Tells the parent the answer and leaves it.
	bool answer(EGUI_EVENT_TYPE kind);
	//! Shows the button pressed as the answer waiting for its key's release.
	void pressAnswer(IGUIButton* button);
	bool onKey(const SEvent::SKeyInput& key);

	IGUIButton* OkButton = nullptr;     // counted
	IGUIButton* CancelButton = nullptr; // counted
	IGUIButton* YesButton = nullptr;    // counted
	IGUIButton* NoButton = nullptr;     // counted
	IGUIStaticText* StaticText = nullptr; // counted
	std::int32_t Flags;
	core::stringw MessageText;
	bool Pressed = false;
};

} // namespace gui
} // namespace lumora

#endif
