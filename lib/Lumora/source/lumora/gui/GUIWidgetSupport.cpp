#include "lumora/gui/GUIWidgetSupport.h"

#include "lumora/gui/CGUISkin.h"

namespace lumora
{
namespace gui
{
namespace detail
{

std::int32_t skinSize(const IGUIEnvironment* environment, EGUI_DEFAULT_SIZE size)
{
	if (IGUISkin* skin = skinOf(environment))
		return skin->getSize(size);
	return CGUISkin::getLookSize(EGST_WINDOWS_METALLIC, size);
}

} // namespace detail
} // namespace gui
} // namespace lumora
