#ifndef KESTRANE_TESTS_GAME_CORE_DOCUMENTEDCOMMANDS_H
#define KESTRANE_TESTS_GAME_CORE_DOCUMENTEDCOMMANDS_H

#include <string>
#include <vector>

//! A command line as a document shows it, with where it stands.
struct SDocumentedCommand
{
	std::string where; // "README.md:31"
	std::string text;  // without its comment
};

//! Every line of a Markdown text's code blocks (indented by four spaces, or fenced), without a
//! trailing "# comment"; lines that are only a comment are left out.
std::vector<SDocumentedCommand> markdownCommands(const std::string& name, const std::string& markdown);

//! The command lines a script's header comment shows: from "./" to the end of the comment line
//! (a final '.' ends the sentence, not the command).
std::vector<SDocumentedCommand> scriptHeaderCommands(const std::string& name, const std::string& script);

//! The option forms of a Markdown table whose header row starts with "| option": every `quoted`
//! text in the first cell of each row.
std::vector<SDocumentedCommand> markdownOptionForms(const std::string& name, const std::string& markdown);

//! Splits a command line into words as the shell does for plain and quoted words, taking a final
//! "> FILE" apart. False for any other shell syntax (pipes, ';', '&', '$', '`', '<', unclosed quotes).
bool splitCommand(const std::string& line, std::vector<std::string>& words, std::string& redirect);

#endif
