// Element factories: the default one's vocabulary, creation by name, and factories registered
// after it.
#include <cstring>

#include <gtest/gtest.h>

#include "lumora/gui/CDefaultGUIElementFactory.h"
#include "lumora/gui/IGUIElementFactory.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Makes plain elements for one made-up type name.
class GadgetFactory : public IGUIElementFactory
{
public:
	// The environment is a plain pointer that is not grabbed, so it must outlive the factory's use
	// of it.
	explicit GadgetFactory(IGUIEnvironment* env) : Env(env) {}
	// Creation by type is declined, so this factory can be reached by name alone.
	IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE, IGUIElement*) override { return nullptr; }
	IGUIElement* addGUIElement(const char* typeName, IGUIElement* parent) override
	{
		// Counted before the name is looked at, so refused requests show up as well.
		++Asked;
		// The null test must come first, because strcmp may not be given a null pointer. A null
		// result means that this factory does not know the name.
		if (typeName == nullptr || std::strcmp(typeName, "gadget") != 0)
			return nullptr;
		// The id 77 marks the element as made here.
		IGUIElement* e = new IGUIElement(EGUIET_ROOT, Env, parent, 77, Rect(0, 0, 1, 1));
		// The parent's reference is the one that remains, so a parent is required: without one
		// this drop would destroy the element that is returned.
		e->drop();
		return e;
	}
	// The queries below give the same answer for any argument, since there is a single made-up
	// type.
	std::int32_t getCreatableGUIElementTypeCount() const override { return 1; }
	EGUI_ELEMENT_TYPE getCreateableGUIElementType(std::int32_t) const override { return EGUIET_ROOT; }
	const char* getCreateableGUIElementTypeName(std::int32_t) const override { return "gadget"; }
	const char* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE) const override { return "gadget"; }
	IGUIEnvironment* Env;
	// Lets a test see whether the search got as far as this factory.
	int Asked = 0;
};
} // namespace

TEST(ElementFactories, TheDefaultFactoryNamesTwentyTwoTypesAndNothingPastThem)
{
	GUIRig rig;
	IGUIElementFactory* factory = rig.Env->getDefaultGUIElementFactory();
	ASSERT_NE(factory, nullptr);
	// The default factory is registered too and holds index 0, so factories added later start at
	// 1.
	EXPECT_EQ(rig.Env->getGUIElementFactory(0), factory);
	EXPECT_EQ(factory->getCreatableGUIElementTypeCount(), 22);
	// The method takes either an index or an element type. The cast makes it plain that the index
	// is meant; the staticText check uses the other form.
	EXPECT_STREQ(factory->getCreateableGUIElementTypeName(std::int32_t(0)), "button");
	EXPECT_STREQ(factory->getCreateableGUIElementTypeName(std::int32_t(21)), "window");
	EXPECT_STREQ(factory->getCreateableGUIElementTypeName(EGUIET_STATIC_TEXT), "staticText");
	// Valid indices run from 0 to 21. The list takes the first one past the end, its neighbour, a
	// far one and a negative one.
	for (std::int32_t index : {22, 23, 1000, -1})
	{
		SCOPED_TRACE(index);
		// The type query answers a bad index with EGUIET_ROOT, so the null name is the clearer
		// sign of an index out of range.
		EXPECT_EQ(factory->getCreateableGUIElementType(index), EGUIET_ROOT);
		EXPECT_EQ(factory->getCreateableGUIElementTypeName(index), nullptr);
	}
	EXPECT_EQ(factory->getCreateableGUIElementType(13), EGUIET_MODAL_SCREEN);
}

TEST(ElementFactories, TypesAreMadeByExactNameWithTheDefaultsUnderTheParent)
{
	GUIRig rig;
	IGUIElement* box = rig.Env->addGUIElement("checkBox");
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->getType(), EGUIET_CHECK_BOX);
	// No parent was given, so the element goes under the root.
	EXPECT_EQ(box->getParent(), rig.Env->getRootGUIElement());
	EXPECT_EQ(box->getRelativePosition(), Rect(0, 0, 100, 100));
	EXPECT_EQ(box->getID(), -1);
	EXPECT_EQ(box->getReferenceCount(), 1) << "the parent's list holds the only reference";
	IGUIElement* text = rig.Env->addGUIElement("staticText", box);
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->getParent(), box);
	EXPECT_NE(rig.Env->addGUIElement("button"), nullptr);
	EXPECT_NE(rig.Env->addGUIElement("modalScreen"), nullptr);

	IGUIElement* table = rig.Env->addGUIElement("table");
	ASSERT_NE(table, nullptr);
	EXPECT_EQ(table->getRelativePosition(), Rect(0, 0, 100, 100));
	// "Button" differs from a known name only in its first letter, which shows that case matters.
	for (const char* name : {"Button", "slider", ""})
	{
		SCOPED_TRACE(name);
		EXPECT_EQ(rig.Env->addGUIElement(name), nullptr) << "unknown";
	}
	// A null name is answered with null, like an unknown one.
	EXPECT_EQ(rig.Env->addGUIElement(nullptr), nullptr);
}

TEST(ElementFactories, TheValueAndListWidgetsAreMadeWithTheirDefaults)
{
	GUIRig rig;
	const struct
	{
		const char* name;
		EGUI_ELEMENT_TYPE type;
		// Null here means that getText itself returns null, which is not the same as an empty
		// text.
		const wchar_t* text;
	} kRows[] = {{"scrollBar", EGUIET_SCROLL_BAR, L""}, {"spinBox", EGUIET_SPIN_BOX, L"0.0"},
				 {"editBox", EGUIET_EDIT_BOX, L""},     {"listBox", EGUIET_LIST_BOX, L""},
				 {"comboBox", EGUIET_COMBO_BOX, nullptr}};
	for (const auto& row : kRows)
	{
		SCOPED_TRACE(row.name);
		IGUIElement* element = rig.Env->addGUIElement(row.name);
		ASSERT_NE(element, nullptr);
		EXPECT_EQ(element->getType(), row.type);
		// The name used to create the element must also be the one it reports.
		EXPECT_STREQ(element->getTypeName(), row.name);
		EXPECT_EQ(element->getRelativePosition(), Rect(0, 0, 100, 100));
		EXPECT_EQ(element->getParent(), rig.Env->getRootGUIElement());
		EXPECT_EQ(element->getReferenceCount(), 1);
		// Null and empty are checked apart, so a combo box that returned an empty text would fail.
		if (row.text == nullptr)
		{
			EXPECT_EQ(element->getText(), nullptr) << "a combo box without items shows nothing";
		}
		else
		{
			EXPECT_STREQ(element->getText(), row.text);
		}
	}
}

TEST(ElementFactories, MenusWindowsDialogsPagesAndBarsAreMadeByName)
{
	GUIRig rig;
	const struct
	{
		const char* name;
		EGUI_ELEMENT_TYPE type;
		// Marks the type that comes wrapped in a modal screen.
		bool modal;
	} kRows[] = {{"contextMenu", EGUIET_CONTEXT_MENU, false}, {"menu", EGUIET_MENU, false},
				 {"window", EGUIET_WINDOW, false},            {"messageBox", EGUIET_MESSAGE_BOX, false},
				 {"fileOpenDialog", EGUIET_FILE_OPEN_DIALOG, true}, {"tabControl", EGUIET_TAB_CONTROL, false},
				 {"tab", EGUIET_TAB, false},                  {"toolBar", EGUIET_TOOL_BAR, false}};
	for (const auto& row : kRows)
	{
		SCOPED_TRACE(row.name);
		IGUIElement* element = rig.Env->addGUIElement(row.name);
		ASSERT_NE(element, nullptr);
		EXPECT_EQ(element->getType(), row.type);
		EXPECT_STREQ(element->getTypeName(), row.name);
		// The file dialog sits inside a modal screen, so its direct parent is that screen and not
		// the root. Code that expects new elements directly under the root must allow for this.
		EXPECT_EQ(element->getParent()->getType(), row.modal ? EGUIET_MODAL_SCREEN : EGUIET_ROOT);
		EXPECT_STREQ(element->getText(), L"") << "no title or text is an empty one";
		// Empties the tree before the next row. The element pointer must not be used after this.
		rig.Env->clear();
	}
	// Comes after the loop because it takes the skin away from the environment, and the rows above
	// include a message box that must succeed.
	rig.Env->setSkin(nullptr);
	EXPECT_EQ(rig.Env->addGUIElement("messageBox"), nullptr) << "a message box needs a skin";
}

TEST(ElementFactories, ARegisteredFactoryIsAskedAfterTheDefault)
{
	GUIRig rig;
	GadgetFactory* gadgets = new GadgetFactory(rig.Env);
	rig.Env->registerGUIElementFactory(gadgets);
	rig.Env->registerGUIElementFactory(nullptr);
	// The default factory and the new one make two, so the null registration was ignored.
	EXPECT_EQ(rig.Env->getRegisteredGUIElementFactoryCount(), 2u);
	EXPECT_EQ(rig.Env->getGUIElementFactory(1), gadgets);
	EXPECT_EQ(rig.Env->getGUIElementFactory(2), nullptr);
	// One reference belongs to this test and one to the environment.
	EXPECT_EQ(gadgets->getReferenceCount(), 2);

	EXPECT_NE(rig.Env->addGUIElement("button"), nullptr);
	// A name the default factory knows ends the search there, so a later factory is not even
	// asked.
	EXPECT_EQ(gadgets->Asked, 0) << "the default factory made it";
	IGUIElement* gadget = rig.Env->addGUIElement("gadget");
	ASSERT_NE(gadget, nullptr);
	EXPECT_EQ(gadget->getID(), 77);
	// The default factory did not know the name, so the request was passed on, once.
	EXPECT_EQ(gadgets->Asked, 1);
	// Gives back the creator's reference; the environment still holds its own.
	gadgets->drop();
}
