#ifndef LUMORA_GUI_IGUIELEMENTFACTORY_H
#define LUMORA_GUI_IGUIELEMENTFACTORY_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/gui/EGUIElementType.h"

namespace lumora
{
namespace gui
{
class IGUIElement;

//! Makes widgets by type or by type name, for GUI files and for programs that add their own
//! widget kinds. The environment asks its registered factories in turn.
class IGUIElementFactory : public IObject
{
public:
	//! A new widget under parent (owned by it), or null when this factory does not make the type.
	virtual IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) = 0;
	virtual IGUIElement* addGUIElement(const char* typeName, IGUIElement* parent = nullptr) = 0;
	//! How many types this factory makes.
	virtual std::int32_t getCreatableGUIElementTypeCount() const = 0;
	//! The type at the index; EGUIET_ROOT (no type) past the end.
	virtual EGUI_ELEMENT_TYPE getCreateableGUIElementType(std::int32_t index) const = 0;
	//! The name of the type at the index, or null.
	virtual const char* getCreateableGUIElementTypeName(std::int32_t index) const = 0;
	//! The name of the type, or null when this factory does not make it.
	virtual const char* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const = 0;
};

} // namespace gui
} // namespace lumora

#endif
