#ifndef LUMORA_COLLADA_CANIMATIONSET_H
#define LUMORA_COLLADA_CANIMATIONSET_H

#include <cstdint>
#include <memory>
#include <vector>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/IAnimationSetTemplate.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/core/IObject.h"

namespace lumora
{
namespace collada
{
class CAnimationTrackEx;

//! The animations of several containers (libraries) gathered into one list of distinct channels,
//! so one animator can switch libraries without rebinding: channel i means the same target in
//! every library. Built (libraries added, then compile once) and then shared read-only. Each
//! library's animation is evaluated with its own track; the channel's track (the first one
//! added) gives the value size and writes defaults. Created with one reference.
class CAnimationSet : public lumora::IObject
{
public:
	//! Entry (library, channel): kind 1 the library does not animate the channel, 2 it does.
	struct SBinding
	{
		std::int32_t Kind;
		const void* DefaultValue;   // the library's rest value, or null
		const SAnimation* Animation; // kind 2
	};

	CAnimationSet() = default;
	~CAnimationSet() override { remAnimationTemplate(); }

	//! The channel index of the animation's channel (an existing compatible one or a new one);
	//! -1 when no track exists for it.
	virtual int addAnimation(const SAnimation* animation);
	virtual int remAnimation(const SAnimation*) { return 0; }
	virtual const SChannel* getChannel(unsigned index) const;
	//! 0: compile drops channels that some library neither animates nor gives a default.
	virtual void setKeepChannelsWithoutDefault(int keep) { KeepChannelsWithoutDefault = keep; }
	virtual const SChannel* getAnimationTrack(int index) const { return getChannel(static_cast<unsigned>(index)); }
	virtual const CAnimationTrackEx* getAnimationTrackEx(int index) const;
	//! Loads the container with auto-unload held off; its library index, or -1 with a log line.
	virtual int addAnimationLibrary(const char* url);
	//! A copy of the handle (one more container reference); the new library index.
	virtual int addAnimationLibrary(const CColladaDatabase& database);
	virtual void remAnimationLibrary(CColladaDatabase&) {}
	virtual void remAnimationLibrary(int) {}
	//! Gathers the channels of every library, prunes, fills the bindings and the time ranges.
	virtual void compile();

	//! Takes over the template (replacing any earlier one) that the next compile consults.
	void setAnimationTemplate(std::unique_ptr<IAnimationSetTemplate> animationTemplate)
	{
		Template = std::move(animationTemplate);
	}
	IAnimationSetTemplate* getAnimationTemplate() const { return Template.get(); }
	//! Deletes the template, with the channels it made: only before compile or with the set.
	void remAnimationTemplate() { Template.reset(); }

	const CColladaDatabase& getDatabase(int library) const { return Libraries[static_cast<std::size_t>(library)]; }
	int getLibraryCount() const { return static_cast<int>(Libraries.size()); }
	//! Entry k (library x channel count + channel).
	const SBinding& getBinding(int k) const { return Bindings[static_cast<std::size_t>(k)]; }
	int getChannelCount() const { return ChannelCount; }
	std::int32_t getStart(int library) const { return valueAt(Starts, library); }
	std::int32_t getEnd(int library) const { return valueAt(Ends, library); }
	std::int32_t getLength(int library) const { return valueAt(Lengths, library); }

private:
	static std::int32_t valueAt(const std::vector<std::int32_t>& values, int index)
	{
		return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0;
	}
	void CompileInternal();
	//! Whether the library or the template gives the channel a default value.
	bool hasDefaultValue(const CColladaDatabase& library, const SChannel& channel) const;

	int KeepChannelsWithoutDefault = 0;
	std::vector<const SChannel*> Channels;
	std::vector<const CAnimationTrackEx*> Tracks;
	std::vector<CColladaDatabase> Libraries;
	std::vector<SBinding> Bindings;
	int ChannelCount = 0;
	std::vector<std::int32_t> Starts, Ends, Lengths;
	std::unique_ptr<IAnimationSetTemplate> Template;
};

inline void intrusive_ptr_add_ref(CAnimationSet* set) { set->grab(); }
inline void intrusive_ptr_release(CAnimationSet* set) { set->drop(); }

//! Whether two channels drive the same target: compatible types, equal UIDs, equal morph index
//! (type 14) and equal parameter names (type 62).
bool isSameChannel(const SChannel& existing, const SChannel& channel);

} // namespace collada
} // namespace lumora

#endif
