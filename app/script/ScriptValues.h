// Values in scripts: literals (numbers, true/false, none, "text", vectors (x, y[, z[, w]])),
// operands that are either a literal or a reference read at run time, the comparison operators
// and how values are shown in output.
//
// Comparing: numbers compare as numbers whether written as integers or not, and at the precision
// the game keeps them in (a float field holding 0.1 equals 0.1); text compares exactly, and a
// text that reads as a number compares with a number as that number; references compare by what
// they point at, and one to something removed equals none. Values of kinds that do not compare
// (a bool and a number) are a script error rather than "not equal".
#pragma once
#include "app/script/ScriptReference.h"
#include "app/script/ScriptTokens.h"
#include "platform/Value.h"

#include <optional>
#include <string>

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> parseCompareOp(const ScriptToken& token);
const char* compareOpText(CompareOp op);
// Throws ScriptError when the two cannot be compared that way.
bool compareValues(const Value& lhs, CompareOp op, const Value& rhs);

// A literal, or nothing if the word is not one (quoted words are always text).
std::optional<Value> parseLiteral(const ScriptToken& token);

struct ScriptOperand {
    ScriptToken token;
    std::optional<Value> literal;
    std::optional<RefExpr> ref;
};

// A literal if it is one, otherwise a reference for the given context; throws ScriptError.
ScriptOperand parseOperand(const ScriptToken& token, RefContext context = RefContext::Value);

// Numbers in the game's number text at the precision they were kept in, text in quotes,
// references as paths.
std::string showValue(const Value& v);
