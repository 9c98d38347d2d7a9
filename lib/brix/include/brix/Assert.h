#ifndef BRIX_ASSERT_H
#define BRIX_ASSERT_H

namespace brix {

//! Reports a broken programming rule ("file(line): message" on standard error) and stops the
//! program at once. Declared with a result for call sites shaped to use one; it never returns.
[[noreturn]] int Assert(const char* file, int line, const char* format, ...)
	__attribute__((format(printf, 3, 4)));

} // namespace brix

//! Stops the program when the expression is false, naming the expression.
#define BRIX_ASSERT(expression) \
	((expression) ? (void)0 : (void)::brix::Assert(__FILE__, __LINE__, "%s", #expression))

//! Stops the program when the expression is false, with a formatted message.
#define BRIX_ASSERT_MSG(expression, ...) \
	((expression) ? (void)0 : (void)::brix::Assert(__FILE__, __LINE__, __VA_ARGS__))

#endif
