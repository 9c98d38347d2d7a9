#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GLTestContext.h"
#include "fixtures/LogCapture.h"
#include "fixtures/ProgrammableGLCounter.h"
#include "lumora/video/CGLSLShader.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/io/CAttributes.h"
#include "lumora_video/texturemanager/MemoryFileSystem.h"

using namespace lumora::video;

namespace
{

const char* const PlainVertex = "attribute vec4 Vertex;\n"
								"uniform mat4 WorldViewProjectionMatrix;\n"
								"void main() { gl_Position = WorldViewProjectionMatrix * Vertex; }\n";
const char* const ManagerPlainFragment = "precision mediump float;\n"
								  "void main() { gl_FragColor = vec4(0.8, 0.3, 0.5, 1.0); }\n";

//! A GLSL shader manager over Mesa's ES 2.0 context, calling GL through the counting table, bound
//! to a null driver whose device's files are in memory.
class GLSLShaderManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Context.valid()) << "no EGL pbuffer context";
		ASSERT_NE(CProgrammableGLProcSet::getSystem(), nullptr);
		Counter.reset();
		Counter.setInner(CProgrammableGLProcSet::getSystem());
		Manager.init(&Driver, false);
	}
	void TearDown() override { Counter.setInner(CProgrammableGLProcSet::getSystem()); }

	CGLSLShader* create(const char* name, const char* vertexDefines = "", const char* fragmentDefines = "",
						const char* vertex = PlainVertex, const char* fragment = ManagerPlainFragment)
	{
		Last = Manager.createShader(name, vertex, vertexDefines, fragment, fragmentDefines);
		return static_cast<CGLSLShader*>(Last.get());
	}

	//! The whole text GL holds for a stage.
	std::string sourceOf(const CGLSLShaderCode& code)
	{
		char text[4096] = {};
		Counter.table().glGetShaderSource(code.getGLName(), sizeof(text), nullptr, text);
		return text;
	}

	GLTestContext Context{8, 8, 2};
	ProgrammableGLCounter& Counter = ProgrammableGLCounter::get();
	MemoryFileDevice Device;
	ProbeDriver Driver{&Device};
	CGLSLShaderManager Manager{&ProgrammableGLCounter::get().table()};
	boost::intrusive_ptr<IShader> Last;
};

} // namespace

// Equal vertex stages compile once and are shared; fragments with other defines are two stages.
TEST_F(GLSLShaderManagerTest, SharesEqualStagesAndCompilesEachOnce)
{
	boost::intrusive_ptr<CGLSLShader> a(create("a", "", "#define A"));
	boost::intrusive_ptr<CGLSLShader> b(create("b", "", "#define B"));
	ASSERT_TRUE(a && b);
	EXPECT_EQ(Counter.count("glCompileShader"), 3u);
	EXPECT_EQ(a->getVertexCode(), b->getVertexCode());
	EXPECT_NE(a->getFragmentCode(), b->getFragmentCode());
	EXPECT_NE(a->getProgram(), 0u);
	EXPECT_EQ(a->getShaderSize(), a->getVertexCode()->getSize() + a->getFragmentCode()->getSize());

	// A registered name answers its program whatever the sources; nothing is compiled.
	EXPECT_EQ(create("a", "", "", "not glsl", "not glsl either"), a.get());
	EXPECT_EQ(Counter.count("glCompileShader"), 3u);

	// A compiled stage is not compiled again.
	EXPECT_FALSE(a->getVertexCode()->compileShader());
	EXPECT_TRUE(a->getVertexCode()->isCompiled());
	EXPECT_EQ(Counter.count("glCompileShader"), 3u);
}

// Two stages whose texts differ but hash alike ("BA" and "AN" fold to the same value) are both
// compiled: the cache compares the text on a hash hit.
TEST_F(GLSLShaderManagerTest, AHashCollisionNeverReusesAnotherStage)
{
	const std::string first = std::string("// BA\n") + PlainVertex;
	const std::string second = std::string("// AN\n") + PlainVertex;
	boost::intrusive_ptr<CGLSLShaderCode> a = Manager.createShaderCode(first.c_str(), EST_VERTEX, "\n");
	boost::intrusive_ptr<CGLSLShaderCode> b = Manager.createShaderCode(second.c_str(), EST_VERTEX, "\n");
	ASSERT_TRUE(a && b);
	ASSERT_EQ(a->getHashValue(), b->getHashValue());
	EXPECT_NE(a, b);
	EXPECT_EQ(Manager.getCachedCodeCount(), 2u);
	EXPECT_EQ(Manager.createShaderCode(second.c_str(), EST_VERTEX, "\n"), b);
}

// The hash folds the type, then header and source bytes: h = h x 13 + byte.
TEST_F(GLSLShaderManagerTest, HashesTypeHeaderAndSource)
{
	CGLSLShaderCode code("x", EST_FRAGMENT, "", &Counter.table(), false);
	std::uint32_t h = 14;
	for (unsigned char c : std::string(CGLSLShaderCode::Prologue) + "x")
		h = h * 13u + c;
	EXPECT_EQ(code.getHashValue(), h);
	EXPECT_EQ(code.getSize(), 55u); // the 54-character prologue and the source
}

// Every stage holds, in order: option defines, "glsl.config" ('^' as line breaks), the stage's
// defines, a newline, the prologue, the source.
TEST_F(GLSLShaderManagerTest, PutsOptionDefinesAndTheConfigurationBeforeEveryStage)
{
	const std::string config = "#define ONE 1^#define TWO 2^";
	Device.Files->add("glsl.config", std::vector<std::uint8_t>(config.begin(), config.end()));
	Driver.setOption(EVDO_USE_HIGHP | EVDO_USE_BIAS | EVDO_FORCE_USE_BIAS, true);
	CGLSLShader* shader = create("configured", "#define V", "#define F");
	ASSERT_NE(shader, nullptr);
	const std::string before = "#define LUMORA_USE_HIGHP\n#define LUMORA_USE_BIAS\n#define LUMORA_FORCE_USE_BIAS\n"
							   "#define ONE 1\n#define TWO 2\n";
	const std::string prologue = "#define LUMORA_OPENGLES_1_1\n#define LUMORA_OPENGLES_2\n";
	EXPECT_EQ(sourceOf(*shader->getVertexCode()), before + "#define V\n" + prologue + PlainVertex);
	EXPECT_EQ(sourceOf(*shader->getFragmentCode()), before + "#define F\n" + prologue + ManagerPlainFragment);
	ASSERT_NE(Manager.getAdditionalConfig(), nullptr);
}

// Without "glsl.config" every creation looks for it again; once read it is never opened again.
TEST_F(GLSLShaderManagerTest, LooksForTheConfigurationUntilItExists)
{
	ASSERT_NE(create("one"), nullptr);
	ASSERT_NE(create("two"), nullptr);
	EXPECT_EQ(Device.Files->Opens, 2);
	EXPECT_EQ(Manager.getAdditionalConfig(), nullptr);
	const std::string config = "// nothing\n";
	Device.Files->add("glsl.config", std::vector<std::uint8_t>(config.begin(), config.end()));
	ASSERT_NE(create("three"), nullptr);
	ASSERT_NE(create("four"), nullptr);
	EXPECT_EQ(Device.Files->Opens, 3);
	EXPECT_STREQ(Manager.getAdditionalConfig(), "// nothing\n");
}

// Programs only the registry holds go, with the stages only the cache then holds.
TEST_F(GLSLShaderManagerTest, RemovesUnusedProgramsAndStages)
{
	boost::intrusive_ptr<CGLSLShader> kept(create("kept", "", "#define KEPT"));
	create("dropped", "", "#define DROPPED");
	Last.reset();
	ASSERT_EQ(Manager.getCachedCodeCount(), 3u);
	EXPECT_EQ(Manager.removeUnusedShaders(), 1u);
	EXPECT_EQ(Manager.getCachedCodeCount(), 2u);
	EXPECT_EQ(Manager.getShaders().getId("dropped"), IShaderManager::ShaderCollection::InvalidId);
	EXPECT_NE(Manager.getShaders().getId("kept"), IShaderManager::ShaderCollection::InvalidId);
}

// Uniforms are typed by the vocabulary (unknown samplers as textures, other unknowns as constants),
// automatic ones first in GL's order; a light property lowers the lowest light index; an attribute
// the vocabulary does not know keeps an empty entry.
TEST_F(GLSLShaderManagerTest, TypesUniformsAndAttributesByTheVocabulary)
{
	const char* vertex = "attribute vec4 Vertex;\n"
						 "attribute vec4 aWobble;\n"
						 "uniform mat4 worldviewprojection;\n"
						 "uniform vec4 LightPosition3;\n"
						 "uniform vec4 LightDirection1;\n"
						 "uniform float uStretch;\n"
						 "void main() { gl_Position = worldviewprojection * Vertex * uStretch + aWobble\n"
						 "  + LightPosition3 + LightDirection1; }\n";
	const char* fragment = "precision mediump float;\n"
						   "uniform sampler2D uDetailMap;\n"
						   "uniform float Time;\n"
						   "void main() { gl_FragColor = texture2D(uDetailMap, vec2(Time)); }\n";
	CGLSLShader* shader = create("typed", "", "", vertex, fragment);
	ASSERT_NE(shader, nullptr);
	ASSERT_EQ(shader->getParameterCount(ESS_PRIMARY), 6u);
	const SShaderParameterDef* defs = shader->getParameters(ESS_PRIMARY);

	// Find each by name; check the automatic ones come first.
	auto find = [&](const char* name) -> const SShaderParameterDef* {
		for (unsigned i = 0; i < 6; ++i)
			if (std::string(defs[i].Name.c_str()) == name)
				return &defs[i];
		return nullptr;
	};
	const SShaderParameterDef* wvp = find("worldviewprojection");
	ASSERT_NE(wvp, nullptr);
	EXPECT_EQ(wvp->Type, ESPT_MODEL_VIEW_PROJECTION_MATRIX);
	EXPECT_EQ(wvp->ValueType, ESPVT_FLOAT4X4);
	ASSERT_NE(find("uDetailMap"), nullptr);
	EXPECT_EQ(find("uDetailMap")->Type, ESPT_TEXTURE);
	EXPECT_EQ(find("uDetailMap")->ValueType, ESPVT_SAMPLER2D);
	ASSERT_NE(find("uStretch"), nullptr);
	EXPECT_EQ(find("uStretch")->Type, ESPT_CONSTANT);
	EXPECT_EQ(find("uStretch")->ValueType, ESPVT_FLOAT);
	EXPECT_EQ(find("LightPosition3")->SubID, 3);
	EXPECT_EQ(shader->getLowestLightIndex(), 1);
	EXPECT_EQ(static_cast<GLint>(wvp->Index),
			  Counter.table().glGetUniformLocation(shader->getProgram(), "worldviewprojection"));

	// The automatic ones lead, each group keeping GL's order.
	const unsigned automatic = shader->getAutomaticParameterCount(ESS_PRIMARY);
	EXPECT_EQ(automatic, 2u);
	std::vector<std::string> glOrder;
	for (GLint j = 0; j < 6; ++j)
	{
		char name[64] = {};
		GLint size = 0;
		GLenum type = 0;
		Counter.table().glGetActiveUniform(shader->getProgram(), static_cast<GLuint>(j), sizeof(name), nullptr, &size,
										   &type, name);
		glOrder.emplace_back(name);
	}
	std::vector<std::string> expected;
	for (const std::string& n : glOrder)
		if (n == "worldviewprojection" || n == "Time")
			expected.push_back(n);
	for (const std::string& n : glOrder)
		if (n != "worldviewprojection" && n != "Time")
			expected.push_back(n);
	for (unsigned i = 0; i < 6; ++i)
		EXPECT_EQ(defs[i].Name.c_str(), expected[i]) << i;

	// Attributes: Position is known, the other keeps an empty entry outside the mask.
	ASSERT_EQ(shader->getVertexAttributeCount(), 2u);
	int known = 0;
	for (unsigned i = 0; i < 2; ++i)
	{
		const SShaderVertexAttributeDef& a = shader->getVertexAttributes()[i];
		if (a.Type == EVA_POSITION)
		{
			++known;
			EXPECT_EQ(static_cast<GLint>(a.Index), Counter.table().glGetAttribLocation(shader->getProgram(), "Vertex"));
		}
		else
			EXPECT_EQ(a.Type, INVALID_ID);
	}
	EXPECT_EQ(known, 1);
	EXPECT_EQ(shader->getVertexAttributeMask(), 1u << EVA_POSITION);
}

namespace
{
// An inner table over Mesa whose program queries answer a uniform name length of 0.
void GL_APIENTRY noUniformNameLength(GLuint program, GLenum pname, GLint* params)
{
	CProgrammableGLProcSet::getSystem()->glGetProgramiv(program, pname, params);
	if (pname == GL_ACTIVE_UNIFORM_MAX_LENGTH)
		*params = 0;
}
} // namespace

// Stages that do not compile, programs that do not link, a source with its own "#version" after
// the engine's header and a configuration that breaks every stage give null, a log line with GL's
// info log, and nothing registered.
TEST_F(GLSLShaderManagerTest, RefusesBrokenStagesAndProgramsWithGLsLog)
{
	struct SCase
	{
		const char* what;
		const char* vertex;
		const char* fragment;
		const char* logged;
	};
	const std::string versioned = std::string("#version 100\n") + PlainVertex;
	const SCase cases[] = {
		{"vertex", "void main() { gl_Position = nonsense; }\n", ManagerPlainFragment, "GLSL vertex shader failed to compile"},
		{"fragment", PlainVertex, "void main() { gl_FragColor = 1; }\n", "GLSL fargment shader failed to compile"},
		{"version", versioned.c_str(), ManagerPlainFragment, "GLSL vertex shader failed to compile"},
		{"link", PlainVertex,
		 "precision mediump float;\nvarying vec4 vMissing;\nvoid main() { gl_FragColor = vMissing; }\n",
		 "GLSL shader program failed to link"},
	};
	for (const SCase& c : cases)
	{
		LogCapture log;
		EXPECT_EQ(create(c.what, "", "", c.vertex, c.fragment), nullptr) << c.what;
		EXPECT_TRUE(log.contains(c.logged, lumora::ELL_ERROR)) << c.what << "\n" << log.text();
		// GL's own words follow the engine's line.
		EXPECT_GT(log.text().size(), std::string(c.logged).size() + 10) << c.what;
		EXPECT_EQ(Manager.getShaders().getId(c.what), IShaderManager::ShaderCollection::InvalidId) << c.what;
	}

	const std::string breaking = "#error broken^";
	Device.Files->add("glsl.config", std::vector<std::uint8_t>(breaking.begin(), breaking.end()));
	LogCapture log;
	EXPECT_EQ(create("broken by config"), nullptr);
	EXPECT_TRUE(log.contains("failed to compile", lumora::ELL_ERROR));
}

// A configuration of megabytes is refused with a log line and counts as empty.
TEST_F(GLSLShaderManagerTest, IgnoresAConfigurationOfMegabytes)
{
	Device.Files->add("glsl.config", std::vector<std::uint8_t>(CGLSLShaderManager::MaxConfigSize + 1, ' '));
	LogCapture log;
	EXPECT_NE(create("plain"), nullptr);
	EXPECT_TRUE(log.contains("glsl.config is too long", lumora::ELL_ERROR)) << log.text();
	EXPECT_STREQ(Manager.getAdditionalConfig(), "");
	EXPECT_NE(create("again"), nullptr);
	EXPECT_EQ(Device.Files->Opens, 1);
}

// A program without uniforms is valid; one whose uniforms GL cannot name is a failure: logged,
// null, its GL program deleted and not registered.
TEST_F(GLSLShaderManagerTest, TellsAProgramWithoutUniformsFromFailedDiscovery)
{
	CGLSLShader* bare = create("bare", "", "", "attribute vec4 Vertex;\nvoid main() { gl_Position = Vertex; }\n");
	ASSERT_NE(bare, nullptr);
	EXPECT_TRUE(bare->isValid());
	EXPECT_EQ(bare->getParameterCount(ESS_PRIMARY), 0u);

	CProgrammableGLProcSet patched = *CProgrammableGLProcSet::getSystem();
	patched.glGetProgramiv = &noUniformNameLength;
	Counter.setInner(&patched);
	LogCapture log;
	Counter.clearCounts();
	EXPECT_EQ(create("nameless"), nullptr);
	EXPECT_TRUE(log.contains("failed to find uniform information", lumora::ELL_ERROR)) << log.text();
	EXPECT_EQ(Counter.count("glDeleteProgram"), 1u);
	EXPECT_EQ(Manager.getShaders().getId("nameless"), IShaderManager::ShaderCollection::InvalidId);
}

// An empty program has no hash, no size and no way to rebuild: reading it from attributes is
// logged and changes nothing.
TEST_F(GLSLShaderManagerTest, AnEmptyProgramStaysEmpty)
{
	boost::intrusive_ptr<IShader> empty = Manager.createEmptyShader("ignored");
	ASSERT_TRUE(empty);
	EXPECT_EQ(empty->getId(), 0u);
	EXPECT_EQ(empty->getName(), "");
	EXPECT_EQ(empty->getHashValue(), 0u);
	EXPECT_EQ(empty->getShaderSize(), 0u);
	EXPECT_EQ(Manager.getShaders().getId(""), IShaderManager::ShaderCollection::InvalidId);
}

// Reading a program back from its attributes re-submits its stages and links again: the same
// hash, size and tables, and still valid. An empty program has nothing to rebuild from.
TEST_F(GLSLShaderManagerTest, AProgramRebuildsFromItsAttributes)
{
	CGLSLShader* shader = create("round");
	ASSERT_NE(shader, nullptr);
	ASSERT_TRUE(shader->isValid());
	const std::uint32_t hash = shader->getHashValue();
	const std::uint32_t size = shader->getShaderSize();
	const unsigned short uniforms = shader->getParameterCount(ESS_PRIMARY);
	boost::intrusive_ptr<lumora::io::CAttributes> bag(new lumora::io::CAttributes(), false);
	shader->serializeAttributes(bag.get());
	const std::uint64_t links = Counter.count("glLinkProgram");
	shader->deserializeAttributes(bag.get());
	EXPECT_EQ(Counter.count("glLinkProgram"), links + 1);
	EXPECT_TRUE(shader->isValid());
	EXPECT_EQ(shader->getHashValue(), hash);
	EXPECT_EQ(shader->getShaderSize(), size);
	EXPECT_EQ(shader->getParameterCount(ESS_PRIMARY), uniforms);

	LogCapture log;
	boost::intrusive_ptr<IShader> empty = Manager.createEmptyShader("ignored");
	empty->deserializeAttributes(bag.get());
	EXPECT_TRUE(log.contains("no shader code to rebuild from", lumora::ELL_WARNING)) << log.text();
	EXPECT_EQ(empty->getHashValue(), 0u);
}
