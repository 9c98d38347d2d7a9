#include <gtest/gtest.h>

#include "hosthttp/HostUrl.h"

namespace
{

using host::HostUrl;

TEST(HostUrl, SplitsAbsoluteAddresses)
{
	struct Case
	{
		const char* text;
		bool parses;
		const char* origin;
		const char* target;
	};
	const Case cases[] = {
		{"http://127.0.0.1:8080/tandry/?a=1", true, "http://127.0.0.1:8080", "/tandry/?a=1"},
		{"HTTPS://Service.Example", true, "https://service.example:443", "/"},
		{"http://user:secret@host.example/x", true, "http://host.example:80", "/x"},
		{"http://host.example?q", true, "http://host.example:80", "/?q"},
		{"http://[::1]:81/", true, "http://[::1]:81", "/"},
		{"http://host.example:0/", false, "", ""},
		{"http://host.example:70000/", false, "", ""},
		{"http://host.example:8o/", false, "", ""},
		{"http:///path", false, "", ""},
		{"/tandry/", false, "", ""},
		{"http://host.example/a b", false, "", ""},
		{"1http://host.example/", false, "", ""},
	};
	for (const Case& c : cases)
	{
		HostUrl url;
		ASSERT_EQ(c.parses, HostUrl::parse(c.text, url)) << c.text;
		if (!c.parses)
			continue;
		EXPECT_EQ(c.origin, url.origin()) << c.text;
		EXPECT_EQ(c.target, url.target) << c.text;
	}
}

TEST(HostUrl, SitesAreTheSameOnlyWithTheSameSchemeHostAndPort)
{
	EXPECT_TRUE(HostUrl::sameOrigin("http://Host.example/a", "http://host.example:80/b?c"));
	EXPECT_FALSE(HostUrl::sameOrigin("http://host.example/", "https://host.example/"));
	EXPECT_FALSE(HostUrl::sameOrigin("http://host.example/", "http://host.example:8080/"));
	EXPECT_FALSE(HostUrl::sameOrigin("http://host.example/", "http://host.example.evil.example/"));
	EXPECT_FALSE(HostUrl::sameOrigin("http://host.example/", ""));
}

TEST(HostUrl, ResolvesLinksAsABrowserDoes)
{
	const char* base = "http://host.example:8080/tandry/friends/page?x=1#top";
	struct Case
	{
		const char* reference;
		const char* resolved;
	};
	const Case cases[] = {
		{"https://other.example/z", "https://other.example/z"},
		{"//other.example/z", "http://other.example/z"},
		{"/tandry/?a=b", "http://host.example:8080/tandry/?a=b"},
		{"?y=2", "http://host.example:8080/tandry/friends/page?y=2"},
		{"#end", "http://host.example:8080/tandry/friends/page?x=1#end"},
		{"add-friends/", "http://host.example:8080/tandry/friends/add-friends/"},
		{"../messages/?q=a/b", "http://host.example:8080/tandry/messages/?q=a/b"},
		{"../../../../x", "http://host.example:8080/x"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.resolved, HostUrl::resolve(base, c.reference)) << c.reference;
	EXPECT_EQ("", HostUrl::resolve("not absolute", "x"));
}

TEST(HostUrl, AnEscapedValueCannotChangeTheQuery)
{
	struct Case
	{
		const char* value;
		const char* escaped;
	};
	const Case cases[] = {
		{"iPhone2,1", "iPhone2,1"},
		{"3.1.2", "3.1.2"},
		{"a&pass=x", "a%26pass%3Dx"},
		{"two words", "two%20words"},
		{"frag#ment", "frag%23ment"},
		{"100%+", "100%25%2B"},
		{"\xC3\xA9", "%C3%A9"},
		{"", ""},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.escaped, HostUrl::escapeQueryValue(c.value)) << c.value;
	EXPECT_EQ("http://h.example/p", HostUrl::withoutQuery("http://h.example/p?pass=secret#x"));
}

} // namespace
