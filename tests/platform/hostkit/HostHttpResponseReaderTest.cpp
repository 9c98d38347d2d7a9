/*
 * Feeds raw bytes to the HTTP response reader and checks the state, status, body and error it ends
 * with. Every case runs twice, once in a single piece and once byte by byte, because a network may
 * split the data anywhere. The reader moves from wanting more to done or error, and finish() tells
 * it that the connection has closed, which completes some answers and spoils others.
 */
#include <gtest/gtest.h>

#include <string>

#include "hosthttp/HostHttpResponseReader.h"

namespace
{

using Reader = host::HostHttpResponseReader;

struct Case
{
	const char* name;
	std::string bytes;
	bool connectionEnds;   // the server closes after the bytes
	Reader::E_STATE state;
	int status;
	std::string body;
};

// Goes on feeding after the reader is done or has failed, so late bytes must leave the result as
// it was.
Reader::E_STATE readAll(Reader& reader, const std::string& bytes, bool oneByteAtATime, bool ends)
{
	if (oneByteAtATime)
		for (char c : bytes)
			reader.feed(&c, 1);
	else
		reader.feed(bytes.data(), bytes.size());
	// The end of the connection is part of the input: a body without a length is complete only
	// then, while one that is 4 bytes into a promised 9 becomes an error.
	return ends ? reader.finish() : reader.state();
}

TEST(HostHttpResponseReader, FramesBodiesHoweverTheBytesArrive)
{
	// The status shows how far the reader got: a bad status line leaves 0, while a bad length or
	// encoding is found after the 200 was taken. In "helloEXTRA" the length of 5 cuts off the
	// rest. In the chunked row the ";x=y" after the size is ignored, and 5 + 3 bytes give "hello,
	// w".
	const Case cases[] = {
		{"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", false, Reader::ES_DONE, 200, "hello"},
		{"length, lower-case name", "HTTP/1.0 404 Not Found\r\ncontent-length: 2\r\n\r\nno", false, Reader::ES_DONE, 404, "no"},
		{"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3;x=y\r\n, w\r\n0\r\n\r\n", false, Reader::ES_DONE, 200, "hello, w"},
		{"to the end", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html>", true, Reader::ES_DONE, 200, "<html>"},
		{"bare line ends", "HTTP/1.1 302 Found\nLocation: /x\nContent-Length: 0\n\n", false, Reader::ES_DONE, 302, ""},
		{"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx", false, Reader::ES_DONE, 201, "x"},
		{"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, Reader::ES_DONE, 204, ""},
		{"still coming", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf", false, Reader::ES_MORE, 200, "half"},
		{"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf", true, Reader::ES_ERROR, 200, "half"},
		{"no answer", "", true, Reader::ES_ERROR, 0, ""},
		{"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, Reader::ES_ERROR, 0, ""},
		{"bad status", "HTTP/1.1 2x0 OK\r\n\r\n", false, Reader::ES_ERROR, 0, ""},
		{"status below 100", "HTTP/1.1 042 Odd\r\nContent-Length: 0\r\n\r\n", false, Reader::ES_ERROR, 0, ""},
		{"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, Reader::ES_ERROR, 200, ""},
		{"huge length", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", false, Reader::ES_ERROR, 200, ""},
		{"bad chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, Reader::ES_ERROR, 200, ""},
		{"unknown encoding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n", false, Reader::ES_ERROR, 200, ""},
	};
	for (const Case& c : cases)
	{
		for (bool bytewise : {false, true})
		{
			Reader reader;
			EXPECT_EQ(c.state, readAll(reader, c.bytes, bytewise, c.connectionEnds)) << c.name << (bytewise ? " (byte by byte)" : "");
			EXPECT_EQ(c.status, reader.response().status) << c.name;
			EXPECT_EQ(c.body, reader.response().body) << c.name;
			// An error text has to be present exactly when the state is an error, so a reader that
			// still wants more has none.
			EXPECT_EQ(c.state == Reader::ES_ERROR, !reader.response().error.empty()) << c.name;
		}
	}
}

TEST(HostHttpResponseReader, AHeaderWithoutEndIsRefusedOnceTooLong)
{
	Reader reader;
	const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
	std::string head = "HTTP/1.1 200 OK\r\n";
	reader.feed(head.data(), head.size());
	// Each line is 10 + 1000 + 2 = 1012 bytes and no blank line ever ends the header. The loop
	// stops at the refusal, or once more than the limit has been sent, so it ends even if the
	// reader never refuses.
	for (std::size_t sent = 0; sent <= Reader::kMaxHeaderBytes && reader.state() == Reader::ES_MORE; sent += line.size())
		reader.feed(line.data(), line.size());
	EXPECT_EQ(Reader::ES_ERROR, reader.state());
}

} // namespace
