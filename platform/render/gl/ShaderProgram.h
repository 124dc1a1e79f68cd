// A linked GLSL program. Compile and link errors throw with the driver's log and the program's
// name, so a broken shader says where it is instead of drawing nothing.
#pragma once
#include "platform/render/gl/Gl.h"

#include <string>

class ShaderProgram {
public:
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    // -1 for a uniform the compiler dropped; GL ignores writes to -1.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    std::string name_;
    GLuint program_ = 0;
};
