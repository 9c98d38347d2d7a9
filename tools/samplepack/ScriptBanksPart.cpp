// The script banks: the story bank and the AI bank, each written from its description in story/.
#include <cstdio>
#include <string>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "ScriptBankTexts.h"
#include "fixtures/ScriptBankDescription.h"
#include "fixtures/ScriptBankWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace scriptbankspart
{
// Turns two embedded text descriptions into binary script banks and puts them in the pack. Each
// text is parsed into a bank, checked for its kind, serialised and added as a file; the first step
// that fails prints the source name and ends that bank with false.
constexpr const char* kScriptBanksPartName = "script banks";

bool addBank(SPackParts& parts, const char* source, const std::uint8_t* text, std::uint32_t size,
			 script_bank::E_BANK kind, const char* file)
{
	script_bank::SBank bank;
	std::string error;
	if (!script_bank::readDescription(std::string(reinterpret_cast<const char*>(text), size), bank, error))
	{
		std::fprintf(stderr, "samplepack: %s: %s\n", source, error.c_str());
		return false;
	}
	// The text itself states its kind, so swapped story and AI texts stop here instead of landing
	// under each other's file name.
	if (bank.Kind != kind)
	{
		std::fprintf(stderr, "samplepack: %s: not a %s bank\n", source, script_bank::bankName(kind));
		return false;
	}
	ScriptBankWriter writer;
	if (!writer.addBank(bank))
	{
		std::fprintf(stderr, "samplepack: %s: %s\n", source, writer.error().c_str());
		return false;
	}
	return parts.Pack.addPackFile(file, writer.bytes(), kScriptBanksPartName);
}
} // namespace scriptbankspart

bool addScriptBanksPart(SPackParts& parts)
{
	namespace st = sample_town;
	namespace tx = script_bank_texts;
	bool ok = scriptbankspart::addBank(parts, "story/story.txt", tx::SampleStoryBankText, tx::SampleStoryBankTextSize,
									   script_bank::EB_STORY, st::kStoryBankFile);
	// The call stands left of && so the AI bank is still tried, and its errors printed, after the
	// story bank fails.
	ok = scriptbankspart::addBank(parts, "story/ai.txt", tx::SampleAiBankText, tx::SampleAiBankTextSize,
								  script_bank::EB_AI, st::kAiBankFile) &&
		 ok;
	return ok;
}
