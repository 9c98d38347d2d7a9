/*
 * Turns a widget type, given as an enum value or as a name, into a call of the matching add
 * function of the environment. A name is first looked up in the table of type names, and its
 * position there then goes through the enum overload, so both ways share one switch and one set of
 * defaults. EGUIET_ROOT serves throughout as the answer for "no such type". The factory holds no
 * state besides the environment pointer.
 */
#include "lumora/gui/CDefaultGUIElementFactory.h"

#include <cstring>

#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUICheckBox.h"
#include "lumora/gui/IGUIComboBox.h"
#include "lumora/gui/IGUIContextMenu.h"
#include "lumora/gui/IGUIEditBox.h"
#include "lumora/gui/IGUIFileOpenDialog.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUIColorSelectDialog.h"
#include "lumora/gui/IGUIImage.h"
#include "lumora/gui/IGUITable.h"
#include "lumora/gui/IGUIInOutFader.h"
#include "lumora/video/ITexture.h"
#include "lumora/gui/IGUIListBox.h"
#include "lumora/gui/IGUIMeshViewer.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/gui/IGUISpinBox.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/gui/IGUITab.h"
#include "lumora/gui/IGUITabControl.h"
#include "lumora/gui/IGUIToolBar.h"
#include "lumora/gui/IGUIWindow.h"

namespace lumora
{
namespace gui
{
namespace
{
// Shared by the kinds that are placed by a rectangle. Menus, tool bars, message boxes, modal
// screens and the two dialogs are given no area, the fader gets null, and an image gets only a
// position.
constexpr core::rect<std::int32_t> kDefaultRect(0, 0, 100, 100);
} // namespace

CDefaultGUIElementFactory::CDefaultGUIElementFactory(IGUIEnvironment* environment) : Environment(environment) {}

IGUIElement* CDefaultGUIElementFactory::addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent)
{
	// The name overload ends here too, so this one test covers both.
	if (Environment == nullptr)
		return nullptr;
	switch (type)
	{
	case EGUIET_BUTTON:
		return Environment->addButton(kDefaultRect, parent, -1, nullptr, nullptr);
	case EGUIET_CHECK_BOX:
		return Environment->addCheckBox(false, kDefaultRect, parent, -1, nullptr);
	case EGUIET_COMBO_BOX:
		return Environment->addComboBox(kDefaultRect, parent, -1);
	case EGUIET_EDIT_BOX:
		return Environment->addEditBox(nullptr, kDefaultRect, true, parent, -1);
	case EGUIET_LIST_BOX:
		return Environment->addListBox(kDefaultRect, parent, -1, false);
	case EGUIET_SCROLL_BAR:
		return Environment->addScrollBar(false, kDefaultRect, parent, -1);
	case EGUIET_SPIN_BOX:
		return Environment->addSpinBox(L"0.0", kDefaultRect, parent, -1);
	case EGUIET_CONTEXT_MENU:
		return Environment->addContextMenu(kDefaultRect, parent, -1);
	case EGUIET_MENU:
		return Environment->addMenu(parent, -1);
	case EGUIET_FILE_OPEN_DIALOG:
		return Environment->addFileOpenDialog(nullptr, true, parent, -1);
	case EGUIET_MESSAGE_BOX:
		return Environment->addMessageBox(nullptr, nullptr, false, 0, parent, -1);
	case EGUIET_TAB:
		return Environment->addTab(kDefaultRect, parent, -1);
	case EGUIET_TAB_CONTROL:
		return Environment->addTabControl(kDefaultRect, parent, false, true, -1);
	case EGUIET_TOOL_BAR:
		return Environment->addToolBar(parent, -1);
	case EGUIET_WINDOW:
		return Environment->addWindow(kDefaultRect, false, nullptr, parent, -1);
	case EGUIET_MODAL_SCREEN:
		return Environment->addModalScreen(parent);
	case EGUIET_STATIC_TEXT:
		return Environment->addStaticText(nullptr, kDefaultRect, false, true, parent, -1, false);
	case EGUIET_IN_OUT_FADER:
		return Environment->addInOutFader(nullptr, parent, -1);
	case EGUIET_MESH_VIEWER:
		return Environment->addMeshViewer(kDefaultRect, parent, -1, nullptr);
	case EGUIET_IMAGE:
		return Environment->addImage(nullptr, core::position2d<std::int32_t>(0, 0), true, parent, -1, nullptr);
	case EGUIET_TABLE:
		return Environment->addTable(kDefaultRect, parent, -1, false);
	case EGUIET_COLOR_SELECT_DIALOG:
		return Environment->addColorSelectDialog(nullptr, true, parent, -1);
	// Catches EGUIET_ROOT, which the name overload passes for an unknown name, and every other
	// value without a case above.
	default:
		return nullptr;
	}
}

IGUIElement* CDefaultGUIElementFactory::addGUIElement(const char* typeName, IGUIElement* parent)
{
	// Stays EGUIET_ROOT when no name matches or typeName is null; the enum overload then answers
	// null through its default case.
	std::int32_t type = EGUIET_ROOT;
	// The null test sits in the loop condition so that strcmp never sees a null typeName. The
	// position in the table is used as the enum value, so the table must keep the order of the
	// enum: a new type needs its name at the same place.
	for (std::int32_t i = 0; typeName != nullptr && i < EGUIET_COUNT; ++i)
		if (std::strcmp(typeName, GUIElementTypeNames[i]) == 0)
		{
			type = i;
			break;
		}
	return addGUIElement(static_cast<EGUI_ELEMENT_TYPE>(type), parent);
}

std::int32_t CDefaultGUIElementFactory::getCreatableGUIElementTypeCount() const { return EGUIET_COUNT; }

// The index is the enum value itself, valid from 0 to EGUIET_COUNT - 1. EGUIET_COUNT is already
// out of range and gives EGUIET_ROOT, for which addGUIElement makes nothing.
EGUI_ELEMENT_TYPE CDefaultGUIElementFactory::getCreateableGUIElementType(std::int32_t index) const
{
	// A negative index is no type either, not a read before the table.
	return index >= 0 && index < EGUIET_COUNT ? static_cast<EGUI_ELEMENT_TYPE>(index) : EGUIET_ROOT;
}

const char* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(std::int32_t index) const
{
	return getGUIElementTypeName(index);
}

const char* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const
{
	return getGUIElementTypeName(type);
}

} // namespace gui
} // namespace lumora
