#ifndef LUMORA_GUI_CDEFAULTGUIELEMENTFACTORY_H
#define LUMORA_GUI_CDEFAULTGUIELEMENTFACTORY_H

#include "lumora/gui/IGUIElementFactory.h"

namespace lumora
{
namespace gui
{
class IGUIEnvironment;

//! The factory of the toolkit's 22 widget kinds: each type goes to the environment's add function
//! with plain defaults (rectangle 0, 0, 100, 100 and id -1). Kinds the environment cannot make yet
//! answer null.
class CDefaultGUIElementFactory : public IGUIElementFactory
{
public:
	//! The environment is not counted: it owns the factory.
	explicit CDefaultGUIElementFactory(IGUIEnvironment* environment);

	IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) override;
	//! The type whose name matches exactly; null for any other name.
	IGUIElement* addGUIElement(const char* typeName, IGUIElement* parent = nullptr) override;
	//! 22.
	std::int32_t getCreatableGUIElementTypeCount() const override;
	EGUI_ELEMENT_TYPE getCreateableGUIElementType(std::int32_t index) const override;
	const char* getCreateableGUIElementTypeName(std::int32_t index) const override;
	const char* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const override;

private:
	IGUIEnvironment* Environment; // not counted
};

} // namespace gui
} // namespace lumora

#endif
