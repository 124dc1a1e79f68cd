/*
 * Compiles two shaders, links them into one program and turns each failure into an exception
 * carrying the driver's log. A constructor that throws never reaches its destructor, so every
 * failing path deletes the GL objects made so far before it throws. Once linked, the program alone
 * is kept.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace {
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. With no log it is 0, and the one zeroed byte still
    // gives an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is copied before the shader is deleted.
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}
} // namespace

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader attached to a program is only marked here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("the " + name_ + " shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}
