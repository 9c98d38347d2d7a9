#ifndef UTILS_TWEAK_OPTIMSTWEAKGROUP_H
#define UTILS_TWEAK_OPTIMSTWEAKGROUP_H

#include "Utils/Tweak/TweakGroup.h"

//! The group "optims": switches of the expensive features and the streaming and drawing delays.
class OptimsTweakGroup : public TweakGroup
{
public:
	//! perfFarHighRes and perfFarLowRes are the fields of the active performance profile; without
	//! a profile they are bound to placeholders of this group.
	OptimsTweakGroup(lumora::IDevice* device, int* perfFarHighRes = nullptr, int* perfFarLowRes = nullptr);
	~OptimsTweakGroup() override;

	//! After "profile" changes, switches the framework's profiler scopes to its value.
	void OnValueChanged(const std::string& name) override;

private:
	int FallbackFarHighRes = 0;
	int FallbackFarLowRes = 0;
};

#endif
