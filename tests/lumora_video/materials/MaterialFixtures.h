/*
 * Provides the shared setting for the material tests: a shader whose parameters the test dictates,
 * and a fixture holding a headless device, a probe driver and access to that driver's renderer
 * manager. A test describes parameters in small records, the shader turns them into the stage
 * tables that the manager reads, and the fixture can build a simple automatically bound renderer
 * from it.
 */
#ifndef KESTRANE_TESTS_LUMORA_VIDEO_MATERIALFIXTURES_H
#define KESTRANE_TESTS_LUMORA_VIDEO_MATERIALFIXTURES_H

#include <gtest/gtest.h>

#include <vector>

#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"

//! A null shader with parameter tables chosen by the test.
class TestShader : public lumora::video::CNullShader
{
public:
	struct SParam
	{
		const char* name;
		lumora::video::E_SHADER_PARAMETER_TYPE type;
		lumora::video::E_SHADER_PARAMETER_VALUE_TYPE valueType;
		std::uint32_t arraySize = 1;
		// Tells apart parameters of the same type, such as the light index of a light parameter.
		// It stays 255 when the test gives none.
		std::uint8_t subId = 255;
	};

	TestShader(lumora::video::IVideoDriver* driver, unsigned short id, const char* name,
			   std::vector<SParam> primary, std::vector<SParam> secondary = {}, std::uint16_t automatic = 0)
		: CNullShader(id, name, driver)
	{
		// Both stages are filled even when a list is empty, so pointer and count agree for each of
		// them.
		fill(0, primary);
		fill(1, secondary);
		Stages[0].AutomaticCount = automatic;
		LowestLightIndex = 0;
	}

private:
	void fill(int stage, const std::vector<SParam>& params)
	{
		Defs[stage].resize(params.size());
		for (std::size_t i = 0; i < params.size(); ++i)
		{
			Defs[stage][i].Name = lumora::core::SSharedString(params[i].name);
			Defs[stage][i].Type = params[i].type;
			Defs[stage][i].ValueType = params[i].valueType;
			Defs[stage][i].ArraySize = params[i].arraySize;
			Defs[stage][i].SubID = params[i].subId;
		}
		// The stage keeps a bare pointer into the vector, so Defs must not be resized after this.
		// That is why the resize comes first.
		Stages[stage].Parameters = Defs[stage].data();
		Stages[stage].Count = static_cast<std::uint16_t>(params.size());
	}

	// Owns the definitions that the stage tables point into, so they live as long as the shader.
	std::vector<lumora::video::SShaderParameterDef> Defs[2];
};

//! A probe null driver with three dynamic-light slots and its material-renderer manager.
struct MaterialFixture : ::testing::Test
{
	// Runs before the fixture's members are destroyed, so the batch bakers are released while
	// driver and device still exist.
	void TearDown() override { lumora::video::releaseAllBatchBakers(); }

	lumora::video::CMaterialRendererManager& manager() { return *driver.getMaterialRendererManager(); }

	boost::intrusive_ptr<const lumora::video::IShader> shader(unsigned short id, std::vector<TestShader::SParam> primary,
															   std::vector<TestShader::SParam> secondary = {})
	{
		// The new shader passes straight into the returned counting pointer, so callers never have
		// to delete it.
		return new TestShader(&driver, id, "test shader", std::move(primary), std::move(secondary));
	}

	//! A one-technique, one-pass renderer over the shader, bound automatically.
	boost::intrusive_ptr<lumora::video::CMaterialRenderer> build(const char* name,
																 const boost::intrusive_ptr<const lumora::video::IShader>& s,
																 const lumora::video::detail::renderpass::SRenderState& state = {})
	{
		manager().beginMaterialRenderer(name, true);
		manager().beginTechnique("t", true);
		manager().addRenderPass(s, state);
		manager().endTechnique(true, 0);
		return manager().getMaterialRenderer(manager().endMaterialRenderer());
	}

	// Must stay above the driver: members are built in this order and destroyed in reverse, and
	// the driver is given the device's address.
	HeadlessDevice device;
	ProbeDriver driver{&device, 3};
};

#endif
