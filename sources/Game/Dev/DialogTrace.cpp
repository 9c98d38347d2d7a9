#include "Game/Dev/DialogTrace.h"

#include <string>

#include "Game/Dev/CinematicTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptCommandsDialogue.h"
#include "Game/Scripts/ScriptManager.h"

namespace dialogtrace
{
constexpr const char* kHidden = "-";
} // namespace dialogtrace

void DialogTrace::traceDialog(WorldTrace& trace)
{
	using namespace dialogtrace;
	const ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts == nullptr)
		return;
	// The line's text field is the one sign that a line shows: the command keeps the last line it
	// ran after that line ended.
	const std::string text = CinematicTrace::slotText(MenuManager::kDialogSlot);
	const bool shown = text != kHidden;
	// A run without dialogue keeps its old rows.
	if (!shown && !trace.hasRow("dialog", "text"))
		return;
	const DialogCommand* line = scripts->getCurrentDialog();
	const int voice = shown && line != nullptr ? line->m_voiceSound : -1;
	trace.report("dialog", "text", text);
	trace.report("dialog", "voice", std::to_string(voice));
	trace.report("dialog", "tapped", scripts->isScreenTapped() ? "1" : "0");
}
