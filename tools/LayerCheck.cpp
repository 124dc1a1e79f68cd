// haulage_layercheck MANIFEST ROOT
//
// Every file includes relative to the repository root, so the compiler finds any header from any
// folder and a wrong-way include would build. This check runs as part of the build and fails it
// instead: for each file of a layer it reads the quoted includes and reports, as file:line, every
// one that reaches a folder owned by a layer the file's layer does not link.
//
// The manifest is written by CMake from the targets themselves (cmake/Layers.cmake), one entry a
// line, paths relative to ROOT:
//   layer NAME [FOLDER...]   NAME owns the headers under each FOLDER (a layer may own none)
//   uses NAME [LAYER...]     the layers NAME links, directly or through others
//   file NAME PATH           a source or header of NAME
// Blank lines and lines starting with '#' are skipped. Exit status: 0 clean, 1 a forbidden include,
// 2 a manifest or file that cannot be read.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Manifest {
    std::map<std::string, std::string> ownerOfFolder;     // folder -> layer
    std::map<std::string, std::set<std::string>> uses;    // layer -> layers it links
    std::vector<std::pair<std::string, std::string>> files; // layer, path
    std::set<std::string> layers;
};

bool readManifest(const std::string& path, Manifest& m, std::string& problem) {
    std::ifstream in(path);
    if (!in) {
        problem = path + ": cannot read the layer manifest";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind, name;
        if (!(words >> kind) || kind[0] == '#') continue;
        if (!(words >> name)) {
            problem = path + ":" + std::to_string(number) + ": '" + kind + "' needs a layer name";
            return false;
        }
        std::string word;
        if (kind == "layer") {
            m.layers.insert(name);
            while (words >> word) {
                auto [it, added] = m.ownerOfFolder.emplace(word, name);
                if (!added && it->second != name) {
                    problem = path + ":" + std::to_string(number) + ": folder " + word + " belongs to both " +
                              it->second + " and " + name;
                    return false;
                }
            }
        } else if (kind == "uses") {
            auto& used = m.uses[name];
            while (words >> word)
                used.insert(word);
        } else if (kind == "file") {
            if (!(words >> word)) {
                problem = path + ":" + std::to_string(number) + ": 'file " + name + "' needs a path";
                return false;
            }
            m.files.emplace_back(name, word);
        } else {
            problem = path + ":" + std::to_string(number) + ": unknown entry '" + kind + "'";
            return false;
        }
    }
    for (const auto& [layer, used] : m.uses)
        for (const std::string& u : used)
            if (!m.layers.count(u) || !m.layers.count(layer)) {
                problem = path + ": 'uses " + layer + " " + u + "' names a layer that is not declared";
                return false;
            }
    for (const auto& [layer, file] : m.files)
        if (!m.layers.count(layer)) {
            problem = path + ": " + file + " is given to " + layer + ", which is not declared";
            return false;
        }
    return true;
}

// The quoted path of an #include line, or empty. Block comments are not followed: an include
// written inside one is checked too, which is the safe side.
std::string includedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return {};
    return line.substr(i + 1, end - i - 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: haulage_layercheck MANIFEST ROOT\n";
        return 2;
    }
    Manifest m;
    std::string problem;
    if (!readManifest(argv[1], m, problem)) {
        std::cerr << problem << "\n";
        return 2;
    }
    const std::string root = argv[2];
    int forbidden = 0;
    for (const auto& [layer, file] : m.files) {
        std::ifstream in(root + "/" + file);
        if (!in) {
            std::cerr << root << "/" << file << ": cannot read it to check its includes\n";
            return 2;
        }
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string included = includedPath(line);
            const std::string folder = included.substr(0, included.find('/'));
            if (folder.size() == included.size()) continue; // no folder: not relative to the root
            auto owner = m.ownerOfFolder.find(folder);
            if (owner == m.ownerOfFolder.end() || owner->second == layer) continue;
            if (m.uses[layer].count(owner->second)) continue;
            std::cerr << file << ":" << number << ": error: " << layer << " includes \"" << included
                      << "\" of " << owner->second << " but does not link it (forbidden edge " << layer
                      << " -> " << owner->second << ")\n";
            ++forbidden;
        }
    }
    if (forbidden) {
        std::cerr << forbidden << " include" << (forbidden == 1 ? "" : "s")
                  << " against the layers; link the layer in CMakeLists.txt if the edge is meant, or move the "
                     "code to a layer that may see it\n";
        return 1;
    }
    return 0;
}
