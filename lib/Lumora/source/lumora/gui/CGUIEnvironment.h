#ifndef LUMORA_GUI_CGUIENVIRONMENT_H
#define LUMORA_GUI_CGUIENVIRONMENT_H

#include <cstdint>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIElement.h"
#include "lumora/gui/IGUIEnvironment.h"

namespace lumora
{
namespace gui
{
class CGUITTFace;
class CGUITTFont;
class IGUIStaticText;

//! The toolkit's environment, and its own root element (type 23, covering the current render
//! target). Pointer input updates the hovered element and goes to the focused one (a left press
//! first moves the focus to the element under the pointer); Tab and Shift+Tab move the focus
//! between tab stops, Ctrl+Tab between tab groups; GUI events bubbling to the root go to the user
//! receiver. Shows the hovered element's tool tip a second after the pointer came to it. Caches
//! bitmap fonts, TrueType faces and fonts and sprite banks by lower-cased name, with the built-in
//! "#DefaultFont" first.
//! One reference count, shared with the root: the device and the scene manager hold it.
class CGUIEnvironment : public IGUIEnvironment, public IGUIElement
{
public:
	//! Takes a reference on each of the three (any may be null), makes the default factory, loads
	//! the built-in font and makes a "windowsMetallic" skin.
	CGUIEnvironment(io::IFileSystem* fileSystem, video::IVideoDriver* driver, IOSOperator* osOperator);
	//! Drops everything it holds; the root's base then drops the top-level elements.
	~CGUIEnvironment() override;

	void drawAll() override;
	bool setFocus(IGUIElement* element) override;
	IGUIElement* getFocus() const override { return Focus; }
	bool removeFocus(IGUIElement* element) override;
	bool hasFocus(IGUIElement* element) const override { return element == Focus; }
	video::IVideoDriver* getVideoDriver() const override { return Driver; }
	const boost::intrusive_ptr<io::IFileSystem>& getFileSystem() const override { return FileSystem; }
	IOSOperator* getOSOperator() const override { return Operator; }
	void clear() override;
	bool postEventFromUser(const SEvent& event) override;
	void setUserEventReceiver(IEventReceiver* receiver) override { UserReceiver = receiver; }
	IGUISkin* getSkin() const override { return CurrentSkin; }
	void setSkin(IGUISkin* skin) override;
	IGUISkin* createSkin(EGUI_SKIN_TYPE type) override;
	IGUIElement* getElementById(std::int32_t id, IGUIElement* start = nullptr) override;
	IGUIElement* getElementByName(const char* name, IGUIElement* start = nullptr) override;
	//! The file is tested and opened under the name as given; a font XML's textures are found in
	//! its folder. Missing files and failed loads log a line and are not cached.
	IGUIFont* getFont(const char* fileName) override;
	IGUIFont* getBuiltInFont() const override;
	IGUISpriteBank* getSpriteBank(const char* name) override;
	IGUISpriteBank* addEmptySpriteBank(const char* name) override;
	//! The TrueType font of the file at the pixel size, loaded on first use (the face shared by
	//! every size of one file); the cache owns it. Null (with a log line) when the file cannot be
	//! opened or FreeType refuses it; nothing is cached then. Names are keys with A to Z lowered.
	CGUITTFont* getTTFont(const char* fileName, std::uint32_t size);
	//! The same for a file held in memory (keyed by its name); any other file fails.
	CGUITTFont* getTTFont(io::IReadFile* file, std::uint32_t size);
	//! Forgets the font of that size, and its face when no other size uses it; false when absent.
	bool removeTTFont(const char* fileName, std::uint32_t size);
	bool removeTTFont(io::IReadFile* file, std::uint32_t size);
	//! Forgets the face; false when absent or while a font of it is cached.
	bool removeTTFontFace(const char* fileName);
	bool removeTTFontFace(io::IReadFile* file);
	IGUIElement* getRootGUIElement() override { return this; }

	IGUIButton* addButton(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
						  std::int32_t id = -1, const wchar_t* text = nullptr,
						  const wchar_t* toolTipText = nullptr) override;
	IGUIWindow* addWindow(const core::rect<std::int32_t>& rectangle, bool modal = false, const wchar_t* text = nullptr,
						  IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIElement* addModalScreen(IGUIElement* parent) override;
	IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true,
							  std::int32_t flags = 1, IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<std::int32_t>& rectangle,
								IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIImage* addImage(const boost::intrusive_ptr<video::ITexture>& image, core::position2d<std::int32_t> position,
						bool useAlphaChannel = true, IGUIElement* parent = nullptr, std::int32_t id = -1,
						const wchar_t* text = nullptr) override;
	IGUIImage* addImage(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr, std::int32_t id = -1,
						const wchar_t* text = nullptr) override;
	IGUICheckBox* addCheckBox(bool checked, const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
							  std::int32_t id = -1, const wchar_t* text = nullptr) override;
	IGUIListBox* addListBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
							std::int32_t id = -1, bool drawBackground = false) override;
	IGUIMeshViewer* addMeshViewer(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
								  std::int32_t id = -1, const wchar_t* text = nullptr) override;
	IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
										  IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
												IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<std::int32_t>& rectangle, bool border = false,
								  bool wordWrap = true, IGUIElement* parent = nullptr, std::int32_t id = -1,
								  bool fillBackground = false) override;
	IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle, bool border = true,
							IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<std::int32_t>& rectangle,
							IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIInOutFader* addInOutFader(const core::rect<std::int32_t>* rectangle = nullptr, IGUIElement* parent = nullptr,
								  std::int32_t id = -1) override;
	IGUITabControl* addTabControl(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
								  bool fillBackground = false, bool border = true, std::int32_t id = -1) override;
	IGUITab* addTab(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
					std::int32_t id = -1) override;
	IGUIContextMenu* addContextMenu(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
									std::int32_t id = -1) override;
	IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, std::int32_t id = -1) override;
	IGUIComboBox* addComboBox(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr,
							  std::int32_t id = -1) override;
	IGUITable* addTable(const core::rect<std::int32_t>& rectangle, IGUIElement* parent = nullptr, std::int32_t id = -1,
						bool drawBackground = false) override;

	IGUIElementFactory* getDefaultGUIElementFactory() const override;
	void registerGUIElementFactory(IGUIElementFactory* factory) override;
	std::uint32_t getRegisteredGUIElementFactoryCount() const override;
	IGUIElementFactory* getGUIElementFactory(std::uint32_t index) const override;
	IGUIElement* addGUIElement(const char* elementName, IGUIElement* parent = nullptr) override;

	bool saveGUI(const char* fileName, IGUIElement* start = nullptr) override;
	bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) override;
	bool loadGUI(const char* fileName, IGUIElement* parent = nullptr) override;
	bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) override;
	void writeGUIElement(io::IXMLWriter* writer, IGUIElement* element) override;
	//! Elements nest at most MaxGUIFileDepth deep; deeper ones are skipped with a log line.
	void readGUIElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader, IGUIElement* parent) override;

	//! "Skin" (the skin's type) and the skin's own attributes; nothing without a skin.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! A "Skin" of another type installs a new skin, which then reads its attributes; the root
	//! covers the render target again.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	bool onEvent(const SEvent& event) override;
	void OnPostRender(std::uint32_t timeMs) override;

	//! The element under the pointer, or null.
	IGUIElement* getHovered() const { return Hovered; }
	//! The tool tip being shown, or null.
	IGUIStaticText* getToolTip() const { return ToolTip.Element; }
	//! The reference time of the tool-tip delay.
	std::uint32_t getToolTipLastTime() const { return ToolTip.LastTime; }

	//! How deep GUI files nest elements before the rest of a branch is skipped.
	static constexpr std::int32_t MaxGUIFileDepth = 128;

private:
	struct SToolTip
	{
		std::uint32_t LastTime = 0;
		std::uint32_t LaunchTime = 1000;
		IGUIStaticText* Element = nullptr; // counted
	};

	struct SFont
	{
		core::stringc Name;
		IGUIFont* Font; // counted
	};

	struct SFace
	{
		core::stringc Name;
		CGUITTFace* Face; // counted
	};

	struct STTFont
	{
		core::stringc Name;
		std::uint32_t Size;
		CGUITTFont* Font; // counted
	};

	struct SSpriteBank
	{
		core::stringc Name;
		IGUISpriteBank* Bank; // counted
	};

	using FactoryArray = std::vector<IGUIElementFactory*, core::SAllocator<IGUIElementFactory*>>;
	using FontArray = std::vector<SFont, core::SAllocator<SFont>>;
	using BankArray = std::vector<SSpriteBank, core::SAllocator<SSpriteBank>>;
	using FaceArray = std::vector<SFace, core::SAllocator<SFace>>;
	using TTFontArray = std::vector<STTFont, core::SAllocator<STTFont>>;

	//! getTTFont with the face loaded by load when it is not cached yet.
	template <class Load>
	CGUITTFont* cachedTTFont(const core::stringc& key, std::uint32_t size, Load&& load);

	//! The hovered element for the position, with the left, hovered and tool-tip bookkeeping.
	void updateHoveredElement(const core::position2d<std::int32_t>& position);
	//! Shows the hovered element's tool tip when its time has come.
	void showToolTip(std::uint32_t timeMs);
	//! Removes the tool tip being shown, if any.
	void removeToolTip();
	//! The focus target of Tab (reverse: Shift, group: Ctrl), or null.
	IGUIElement* getNextElement(bool reverse, bool group);
	//! Sends a GUI event of the kind to target.
	static bool sendGUIEvent(IGUIElement* target, IGUIElement* caller, IGUIElement* element, EGUI_EVENT_TYPE kind);
	//! The screen rectangle of the current render target (empty without a driver).
	static core::rect<std::int32_t> screenRect(video::IVideoDriver* driver);
	//! Loads "#DefaultFont" from the image built into the program.
	void loadBuiltInFont();
	//! The parent an add function uses: the given one, else the root.
	IGUIElement* parentOrRoot(IGUIElement* parent) { return parent != nullptr ? parent : this; }
	//! The parent of a window or dialog: a new modal screen over parentOrRoot when modal.
	IGUIElement* dialogParent(IGUIElement* parent, bool modal);
	//! A new attribute bag for the driver (one reference for the caller).
	io::IAttributes* createAttributes() const;
	//! readGUIElement at a nesting depth.
	void readGUIElement(io::IZidXMLReader<wchar_t, IReferenceCounted>* reader, IGUIElement* parent, std::int32_t depth);

	SToolTip ToolTip;
	FactoryArray GUIElementFactoryList; // counted
	FontArray Fonts;                    // sorted by name
	BankArray Banks;                    // sorted by name
	FaceArray Faces;                    // sorted by name
	TTFontArray TTFonts;                // sorted by name, then size
	video::IVideoDriver* Driver;        // counted
	IGUIElement* Hovered = nullptr;     // counted unless it is the root
	IGUIElement* Focus = nullptr;       // counted
	core::position2d<std::int32_t> LastHoveredMousePos;
	IGUISkin* CurrentSkin = nullptr;    // counted
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	IEventReceiver* UserReceiver = nullptr; // not counted
	IOSOperator* Operator;                  // counted
};

} // namespace gui
} // namespace lumora

#endif
