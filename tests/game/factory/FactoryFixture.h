#ifndef KESTRANE_TESTS_GAME_FACTORY_FACTORYFIXTURE_H
#define KESTRANE_TESTS_GAME_FACTORY_FACTORYFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/CGameFactory.h"
#include "fixtures/ContainerWriterGameEffects.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/ITexture.h"
#include "fixtures/GLTestContext.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace factorytest
{
constexpr std::int32_t kSampler2D = 11, kColor = 15;

//! An effect parameter of the value type code and shader-parameter type.
inline ColladaWriter::SParameter input(const std::string& name, std::int32_t code,
									   lumora::video::E_SHADER_PARAMETER_TYPE type, std::vector<std::int32_t> words)
{
	ColladaWriter::SParameter p{name, code, std::move(words)};
	p.ParameterType = type;
	p.ValueCount = 1;
	return p;
}

//! An effect with `textures` texture inputs ("tex0", ...), the four material colours and the
//! techniques named, each one plain pass.
inline ColladaWriter::SEffect effectWith(const std::string& id, int textures, std::vector<std::string> techniques = {"default"})
{
	using namespace lumora::video;
	ColladaWriter::SEffect effect{id, {}};
	for (int t = 0; t < textures; ++t)
		effect.FixedParameters.push_back(input("tex" + std::to_string(t), kSampler2D, ESPT_TEXTURE, {-1}));
	effect.FixedParameters.push_back(input("diffuse", kColor, ESPT_DIFFUSE_COLOR, {0}));
	effect.FixedParameters.push_back(input("ambient", kColor, ESPT_AMBIENT_COLOR, {0}));
	effect.FixedParameters.push_back(input("emission", kColor, ESPT_EMISSION_COLOR, {0}));
	effect.FixedParameters.push_back(input("specular", kColor, ESPT_SPECULAR_COLOR, {0}));
	// A renderer keeps the parameters its passes bind; a lit pass has all four colours, one unit
	// per texture.
	ColladaWriter::SPass pass = default_effects::fixedPass(default_effects::NO_CULLING, static_cast<std::uint8_t>(textures));
	game_effects::setLightCount(pass, 1);
	for (std::size_t i = 0; i < effect.FixedParameters.size(); ++i)
	{
		const auto type = static_cast<std::uint16_t>(effect.FixedParameters[i].ParameterType);
		const auto unit = static_cast<std::uint32_t>(type == ESPT_TEXTURE ? i : 0);
		pass.Bindings.push_back({type, 0, 0, unit, static_cast<std::uint32_t>(i)});
	}
	for (const std::string& name : techniques)
		effect.FixedTechniques.push_back({name, {pass}});
	return effect;
}

//! One material per effect (material i over effect i), each naming its images by the parameters
//! given, and the images as files of the folder.
struct SModel
{
	std::vector<ColladaWriter::SEffect> Effects;
	std::vector<std::vector<ColladaWriter::SParameter>> MaterialParameters = {}; // per effect; may be shorter
	std::vector<std::string> Images = {};                                    // image file names, index order
};

inline std::string modelContainer(const SModel& model)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		for (const std::string& image : model.Images)
			c.addImage({image, image});
		for (std::size_t e = 0; e < model.Effects.size(); ++e)
		{
			c.addEffect(model.Effects[e]);
			ColladaWriter::SMaterial material{"mat" + std::to_string(e), static_cast<std::int32_t>(e), "", "", {}};
			if (e < model.MaterialParameters.size())
				material.Parameters = model.MaterialParameters[e];
			c.addMaterial(material);
		}
	});
}

//! A material parameter naming image `index`.
inline ColladaWriter::SParameter sampler(const std::string& name, std::int32_t index)
{
	return ColladaWriter::SParameter{name, kSampler2D, {index}};
}

//! A 2 x 2 opaque TGA.
inline std::string smallImage() { return game_effects::tga32(2, 2, std::string(16, '\x7f')); }

//! A device over the fixed-function driver on Mesa's OpenGL ES 1.1 (materials keep only the
//! parameters a real shader binds) whose data folder holds the factories' effect containers, with
//! the game's switches and caches as at start.
struct FactoryFixture : ::testing::Test
{
	void SetUp() override
	{
		ResetAppGlobals();
		gPerformanceProfile.switches[1] = false;
		CGameFactory::getInstance()->mainModel = false;
		clearWorldMaterialCache();
		context = std::make_unique<GLTestContext>(kSize, kSize);
		ASSERT_TRUE(context->valid()) << "no EGL pbuffer context";
		ASSERT_NE(lumora::video::CFixedGLProcSet::getSystem(), nullptr);
		ASSERT_TRUE(dir.write(game_effects::kAlphaTestFile, game_effects::alphaTestContainer()));
		ASSERT_TRUE(dir.write(game_effects::kCarEnvMapFile, game_effects::carEnvMapContainer()));
		ASSERT_TRUE(dir.write(game_effects::kEnvSphereFile, game_effects::envSphereImage()));
		ASSERT_TRUE(default_effects::write(dir.path()));
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kSize;
		parameters.WindowHeight = kSize;
		device = new fixedglcollada::GLColladaDevice(dir, parameters);
		ASSERT_TRUE(device->Initialised);
	}
	void TearDown() override
	{
		// The shared materials belong to this device's driver.
		clearWorldMaterialCache();
		ResetAppGlobals();
		gPerformanceProfile.switches[1] = false;
		CGameFactory::getInstance()->mainModel = false;
		if (device != nullptr)
			device->drop();
	}

	lumora::video::IVideoDriver* driver() { return device->getVideoDriver(); }

	//! Material `index` of the file built through the factory (null: the engine's default).
	boost::intrusive_ptr<lumora::video::CMaterial> material(const std::string& file, int index,
															 lumora::collada::CColladaFactory* factory)
	{
		lumora::collada::CColladaDatabase database(file.c_str(),
												   factory != nullptr ? factory : &lumora::collada::CColladaDatabase::DefaultFactory);
		return database.constructMaterial(driver(), index, nullptr);
	}

	static std::string rendererName(const boost::intrusive_ptr<lumora::video::CMaterial>& m)
	{
		return m && m->getMaterialRenderer() ? m->getMaterialRenderer()->getName() : "";
	}
	static std::string techniqueName(const boost::intrusive_ptr<lumora::video::CMaterial>& m)
	{
		if (!m || !m->getMaterialRenderer())
			return "";
		return m->getMaterialRenderer()->getTechnique(m->getState().technique).name.c_str();
	}

	static constexpr int kSize = 64;
	TempDir dir;
	std::unique_ptr<GLTestContext> context;
	fixedglcollada::GLColladaDevice* device = nullptr;
};
} // namespace factorytest

#endif
