#ifndef LUMORA_GUI_IGUIENVIRONMENT_H
#define LUMORA_GUI_IGUIENVIRONMENT_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/SEvent.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/gui/EGUIElementType.h"
#include "lumora/gui/EGUISkinTypes.h"
#include "lumora/io/IAttributeExchangingObject.h"
#include "lumora/io/IZidXMLReader.h"

namespace lumora
{
class IEventReceiver;
class IOSOperator;

namespace io
{
class IFileSystem;
class IReadFile;
class IWriteFile;
class IXMLWriter;
}
namespace video
{
class IVideoDriver;
class ITexture;
}

namespace gui
{
class IGUIButton;
class IGUICheckBox;
class IGUIColorSelectDialog;
class IGUIComboBox;
class IGUIContextMenu;
class IGUIEditBox;
class IGUIElement;
class IGUIElementFactory;
class IGUIFileOpenDialog;
class IGUIFont;
class IGUIImage;
class IGUIInOutFader;
class IGUIListBox;
class IGUIMeshViewer;
class IGUIScrollBar;
class IGUISkin;
class IGUISpinBox;
class IGUISpriteBank;
class IGUIStaticText;
class IGUITab;
class IGUITabControl;
class IGUITable;
class IGUIToolBar;
class IGUIWindow;

//! The toolkit's owner of one GUI: the element tree under a root that covers the screen, the
//! keyboard focus, the element under the pointer, tool tips, the skin, the element factories, the
//! font and sprite-bank caches and GUI files. Elements, fonts and sprite banks keep a plain pointer
//! to it. The counted base is virtual, so an environment that is also its own root element keeps
//! one count, held by the device and the scene manager. Main thread only.
class IGUIEnvironment : public virtual io::IAttributeExchangingObject
{
public:
	//! Re-lays the tree out when the screen size changed, draws it, then runs the tool tips.
	virtual void drawAll() = 0;
	//! Moves the keyboard focus (the root means none); false when it did not change (already
	//! there, or vetoed by the old or the new element).
	virtual bool setFocus(IGUIElement* element) = 0;
	//! The element with the focus, or null.
	virtual IGUIElement* getFocus() const = 0;
	//! Takes the focus from the element; false when the element kept it. Given another element,
	//! any focus is removed without asking.
	virtual bool removeFocus(IGUIElement* element) = 0;
	virtual bool hasFocus(IGUIElement* element) const = 0;
	//! The driver everything draws with, or null.
	virtual video::IVideoDriver* getVideoDriver() const = 0;
	virtual const boost::intrusive_ptr<io::IFileSystem>& getFileSystem() const = 0;
	//! The clipboard of edit boxes, or null.
	virtual IOSOperator* getOSOperator() const = 0;
	//! Removes the focus, the hover, the tool tip and every top-level element.
	virtual void clear() = 0;
	//! An input event from the device; true when an element consumed it.
	virtual bool postEventFromUser(const SEvent& event) = 0;
	//! The receiver that GUI events bubbling to the root go to (not counted).
	virtual void setUserEventReceiver(IEventReceiver* receiver) = 0;
	//! The current skin, or null.
	virtual IGUISkin* getSkin() const = 0;
	//! Makes the skin current, taking a reference (null: no skin).
	virtual void setSkin(IGUISkin* skin) = 0;
	//! A new skin of the type with the built-in font and its sprite bank; the caller drops it.
	virtual IGUISkin* createSkin(EGUI_SKIN_TYPE type) = 0;
	//! The first element in pre-order from start (null: the root), start included, with the id.
	virtual IGUIElement* getElementById(std::int32_t id, IGUIElement* start = nullptr) = 0;
	//! The same by name.
	virtual IGUIElement* getElementByName(const char* name, IGUIElement* start = nullptr) = 0;
	//! A font by file name (letter case ignored), loaded on first use and kept; null with a log
	//! line when it cannot be loaded.
	virtual IGUIFont* getFont(const char* fileName) = 0;
	//! "#DefaultFont", or null when it could not be loaded.
	virtual IGUIFont* getBuiltInFont() const = 0;
	//! A bank added earlier under the name (letter case ignored), or null.
	virtual IGUISpriteBank* getSpriteBank(const char* name) = 0;
	//! A new empty bank kept under the name as given; null when the name is taken.
	virtual IGUISpriteBank* addEmptySpriteBank(const char* name) = 0;
	virtual IGUIElement* getRootGUIElement() = 0;

	// Widgets, each created under parent (the root when null) and owned by it. Kinds this build
	// does not have yet answer null.
	virtual IGUIButton* addButton(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
								  std::int32_t id = -1, const wchar_t* text = nullptr,
								  const wchar_t* toolTipText = nullptr) = 0;
	virtual IGUIWindow* addWindow(const core::rect<std::int32_t>& rectangle, bool modal = false,
								  const wchar_t* text = nullptr, IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	//! An invisible element over the parent that keeps input and focus inside its children.
	virtual IGUIElement* addModalScreen(IGUIElement* parent) = 0;
	virtual IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true,
									  std::int32_t flags = 1, IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<std::int32_t>& rectangle,
										IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIImage* addImage(const boost::intrusive_ptr<video::ITexture>& image,
								core::position2d<std::int32_t> position, bool useAlphaChannel = true,
								IGUIElement* parent = nullptr, std::int32_t id = -1, const wchar_t* text = nullptr) = 0;
	virtual IGUIImage* addImage(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
								std::int32_t id = -1, const wchar_t* text = nullptr) = 0;
	virtual IGUICheckBox* addCheckBox(bool checked, const core::rect<std::int32_t>& rectangle,
									  IGUIElement* parent = nullptr, std::int32_t id = -1,
									  const wchar_t* text = nullptr) = 0;
	virtual IGUIListBox* addListBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
									std::int32_t id = -1, bool drawBackground = false) = 0;
	virtual IGUIMeshViewer* addMeshViewer(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
										  std::int32_t id = -1, const wchar_t* text = nullptr) = 0;
	virtual IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
												  IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
														IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
										  bool border = false, bool wordWrap = true, IGUIElement* parent = nullptr,
										  std::int32_t id = -1, bool fillBackground = false) = 0;
	virtual IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle, bool border = true,
									IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
									IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	//! A null rectangle covers the screen.
	virtual IGUIInOutFader* addInOutFader(const core::rect<std::int32_t>* rectangle = nullptr,
										  IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUITabControl* addTabControl(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
										  bool fillBackground = false, bool border = true, std::int32_t id = -1) = 0;
	virtual IGUITab* addTab(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
							std::int32_t id = -1) = 0;
	virtual IGUIContextMenu* addContextMenu(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
											std::int32_t id = -1) = 0;
	virtual IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, std::int32_t id = -1) = 0;
	virtual IGUIComboBox* addComboBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
									  std::int32_t id = -1) = 0;
	virtual IGUITable* addTable(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
								std::int32_t id = -1, bool drawBackground = false) = 0;

	//! The factory of the toolkit's own widgets (the first one registered).
	virtual IGUIElementFactory* getDefaultGUIElementFactory() const = 0;
	//! Adds a factory, asked after those before it (null is ignored); takes a reference.
	virtual void registerGUIElementFactory(IGUIElementFactory* factory) = 0;
	virtual std::uint32_t getRegisteredGUIElementFactoryCount() const = 0;
	//! The factory at the index, or null.
	virtual IGUIElementFactory* getGUIElementFactory(std::uint32_t index) const = 0;
	//! A widget by type name from the first factory that makes it, or null.
	virtual IGUIElement* addGUIElement(const char* elementName, IGUIElement* parent = nullptr) = 0;

	//! Writes the tree from start (null: the root) as a GUI file; false when nothing was written.
	virtual bool saveGUI(const char* fileName, IGUIElement* start = nullptr) = 0;
	virtual bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) = 0;
	//! Reads a GUI file into the tree under parent (null: the root); false, with a log line, when
	//! the file cannot be opened or read as XML. What a bad file builds before its fault stays.
	virtual bool loadGUI(const char* fileName, IGUIElement* parent = nullptr) = 0;
	virtual bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) = 0;
	//! Writes one element, its attributes and its children that are not sub-elements.
	virtual void writeGUIElement(io::IXMLWriter* writer, IGUIElement* element) = 0;
	//! Reads the element the reader stands on, with its attributes and children, under parent.
	virtual void readGUIElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader, IGUIElement* parent) = 0;

	//! The root's event handler: GUI events of other elements go to the user receiver.
	virtual bool onEvent(const SEvent& event) = 0;
	//! The tool tip, then the top-level elements.
	virtual void OnPostRender(std::uint32_t timeMs) = 0;
};

} // namespace gui
} // namespace lumora

#endif
