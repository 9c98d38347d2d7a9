// Test label: threads
#include <gtest/gtest.h>

#include "Hub/ChooseAvatarViewController.h"
#include "hostui/HostImagePixels.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

//! A width x height picture whose left half is red and right half blue.
host::HostImageRef halves(int width, int height)
{
	// Four bytes per pixel, row after row. The buffer starts at zero, so green is never written,
	// and the cast makes the multiplication run in size_t and not in int.
	std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			// For a width of 4, the pixel at x = 2, y = 1 starts at byte (4 + 2) * 4 = 24.
			unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
			p[0] = x < width / 2 ? 255 : 0;
			p[2] = x < width / 2 ? 0 : 255;
			p[3] = 255;
		}
	return host::MakeHostPixelImage("photo", width, height, std::move(rgba));
}

std::string fromBase64(const std::string& text)
{
	// A character's position in this string is its six-bit value, so the order must not change.
	static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string out;
	unsigned bits = 0;
	int count = 0;
	for (char c : text)
	{
		const std::size_t v = kAlphabet.find(c);
		// Padding, or the first character outside the alphabet, ends the decoding; what was
		// decoded so far is returned.
		if (v == std::string::npos)
			break;
		// Older bits are pushed out at the top of the unsigned value, and the mask below keeps one
		// byte. For "TW" the values 19 and 22 give 1238 with 12 bits waiting; shifted right by 4
		// that is 77, the letter M, and 4 bits wait for the next character.
		bits = (bits << 6) | static_cast<unsigned>(v);
		count += 6;
		if (count >= 8)
		{
			count -= 8;
			out += static_cast<char>((bits >> count) & 0xFF);
		}
	}
	return out;
}

class HubAvatar : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		host::HostImagePickerController::libraryAvailable = true;
		// These switches are static and shared by all pickers, so each test starts from a known
		// state; the one that needs a camera turns it on itself.
		host::HostImagePickerController::cameraAvailable = false;
	}
	void TearDown() override
	{
		// Back to the host's defaults, which the hub's other tests expect.
		host::HostImagePickerController::libraryAvailable = true;
		host::HostImagePickerController::cameraAvailable = false;
		TandryHubFixture::TearDown();
	}
	// Valid only after openAvatarChooser has made the controller.
	ChooseAvatarViewController& chooser() { return *Hub->avatarViewController; }
};

TEST_F(HubAvatar, APictureIsStretchedTo64AndItsPngCarriesTheSize)
{
	const host::HostImageRef scaled = ChooseAvatarViewController::ResizeImage(halves(640, 480), 64, 64);
	ASSERT_TRUE(scaled);
	EXPECT_EQ(64, scaled->width);
	EXPECT_EQ(64, scaled->height);
	// Columns 31 and 32 lie on either side of the middle of a 64-pixel row. Offset 0 is the red
	// byte and offset 2 the blue one.
	EXPECT_EQ(255, scaled->rgba[(10 * 64 + 31) * 4 + 0]) << "the left half stays the left half: stretched, not cropped";
	EXPECT_EQ(255, scaled->rgba[(10 * 64 + 32) * 4 + 2]);
	EXPECT_TRUE(Log.contains("return copy image size = 64 x 64"));

	int length = 0;
	unsigned char* png = ChooseAvatarViewController::UIImageToPNGBuffer(scaled, length);
	ASSERT_NE(nullptr, png);
	// The length is passed along because PNG data contains zero bytes. The string takes its own
	// copy, so the buffer, which belongs to the caller, can be released with delete[] right after.
	const host::HostImageRef back = host::DecodeHostImagePixels("back", std::string(reinterpret_cast<char*>(png), length));
	delete[] png;
	ASSERT_TRUE(back);
	// PNG loses nothing, so the pixels can be compared byte for byte.
	EXPECT_EQ(scaled->rgba, back->rgba);

	// length still holds the size of the PNG made above, so the 0 checked next shows that a failed
	// call resets it.
	EXPECT_EQ(nullptr, ChooseAvatarViewController::UIImageToPNGBuffer(nullptr, length));
	EXPECT_EQ(0, length);
	EXPECT_EQ(nullptr, ChooseAvatarViewController::UIImageToPNGBuffer(host::MakeHostImage("no pixels", 4, 4), length));
}

TEST_F(HubAvatar, NoCameraShowsTheAlertInTheHubLanguageAndNoPicker)
{
	open(1);
	Hub->openAvatarChooser(true);
	ASSERT_EQ(1u, Bridge.alerts.size());
	EXPECT_EQ("Votre appareil n'est pas équipé d'un appareil photo.", Bridge.alerts[0].message);
	EXPECT_FALSE(chooser().imagePickerController);
	EXPECT_EQ(nullptr, chooser().view()->superview());

	host::HostImagePickerController::libraryAvailable = false;
	Hub->openAvatarChooser(false);
	EXPECT_FALSE(chooser().imagePickerController) << "no library: nothing starts";
	EXPECT_EQ(nullptr, chooser().view()->superview());
}

TEST_F(HubAvatar, APickSetsTheJobAndTheServerGetsThePicture)
{
	open();
	host::HostImagePickerController::cameraAvailable = true;
	Hub->openAvatarChooser(true);
	ASSERT_TRUE(chooser().imagePickerController);
	// The test keeps its own share of the picker, because the chooser drops its pointer on the
	// pick and the view is still examined after that.
	const auto picker = chooser().imagePickerController;
	EXPECT_EQ(host::HostImagePickerController::ES_CAMERA, picker->sourceType);
	EXPECT_TRUE(picker->allowsEditing);
	// Taken while the picker is on screen; afterwards the picker's view has no superview to ask
	// for.
	host::HostView* holder = picker->view()->superview();
	ASSERT_NE(nullptr, holder);
	ASSERT_FALSE(holder->animations().empty());
	EXPECT_EQ("avatar", holder->animations().back().key);
	EXPECT_EQ("moveIn", holder->animations().back().transition.type);
	EXPECT_EQ("fromTop", holder->animations().back().transition.subtype);

	picker->chooseImage(halves(640, 480));
	EXPECT_FALSE(chooser().imagePickerController) << "the picker goes with the pick";
	EXPECT_EQ(nullptr, picker->view()->superview());
	EXPECT_EQ("reveal", holder->animations().back().transition.type);
	ASSERT_TRUE(chooser().myImage);
	EXPECT_EQ(64, chooser().myImage->width);

	TandryTestServer::SRequest request;
	// rfind from position 0 can match only at the start, so this is a prefix test. Requests that
	// begin differently are passed over while the loop keeps running.
	ASSERT_TRUE(pumpUntil([&] { return Server.nextRequest(request, 0) && request.decoded.rfind("f|71|", 0) == 0; }));
	const std::size_t quote = request.decoded.find('"');
	ASSERT_NE(std::string::npos, quote) << request.decoded;
	// The picture's text runs from after the quote to the next bar. Base64 never contains a bar,
	// so the cut cannot fall inside it.
	std::string base64 = request.decoded.substr(quote + 1);
	base64 = base64.substr(0, base64.find('|'));
	const std::string png = fromBase64(base64);
	const host::HostImageRef sent = host::DecodeHostImagePixels("sent", png);
	ASSERT_TRUE(sent) << request.decoded.substr(0, 60);
	EXPECT_EQ(64, sent->width);
	EXPECT_EQ(64, sent->height);
}

TEST_F(HubAvatar, ACancelKeepsTheLastPictureAndSetsNoJob)
{
	open();
	Hub->openAvatarChooser(false);
	const host::HostImageRef before = host::MakeHostImage("old", 64, 64);
	// A known picture is planted here, so that the comparison after the cancel shows it was left
	// alone.
	chooser().myImage = before;
	const auto picker = chooser().imagePickerController;
	ASSERT_TRUE(picker);
	picker->cancel();
	EXPECT_EQ(before, chooser().myImage);
	EXPECT_FALSE(chooser().imagePickerController);
	EXPECT_EQ(nullptr, chooser().view()->superview());
	// A pass means the wait ran to its limit, so this check costs its full time on every good run.
	EXPECT_FALSE(pumpUntil([this] { return Log.contains("avatar job"); }, 300)) << "no avatar job after a cancel";
}

} // namespace
