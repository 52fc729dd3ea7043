/*
 * Turns a mesh into one flat run of bytes and back. Encoding appends numbers and lists to a
 * growing buffer, and decoding takes them off the front of a shrinking span in the same order, so
 * the two sequences must change together. Decoding also demands a mesh that passes IsValid, which
 * encoding does not check.
 */
#include "engine/resources/mesh_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Engine {
namespace {

static_assert(std::endian::native == std::endian::little, "lists are copied as they lie in memory");

// Stored low byte first, 4D 45 53 48, which reads as the four letters at the start of the file.
constexpr std::uint32_t MAGIC = 0x4853454D; // "MESH"
constexpr std::uint32_t VERSION = 1;

template <class Element>
void Append(Bytes& file, std::span<const Element> elements) {
    const std::size_t start = file.size();
    file.resize(start + elements.size_bytes());
    if (!elements.empty())
        std::memcpy(file.data() + start, elements.data(), elements.size_bytes());
}

void WriteNumber(Bytes& file, std::uint32_t number) {
    Append<std::uint32_t>(file, {&number, 1});
}

template <class Element>
void WriteList(Bytes& file, const std::vector<Element>& list) {
    WriteNumber(file, std::uint32_t(list.size()));
    Append<Element>(file, list);
}

/// The readers take what they read off the front of `rest`.
std::optional<std::uint32_t> ReadNumber(std::span<const std::uint8_t>& rest) {
    std::uint32_t number = 0;
    if (rest.size() < sizeof number)
        return std::nullopt;
    std::memcpy(&number, rest.data(), sizeof number);
    rest = rest.subspan(sizeof number);
    return number;
}

template <class Element>
bool ReadList(std::span<const std::uint8_t>& rest, std::vector<Element>& list) {
    const auto length = ReadNumber(rest);
    // Checked before the resize, so that a false length cannot claim memory. With 10 bytes left
    // and 4-byte indices, 10 / 4 = 2, and a length of 3 is refused. Dividing, unlike multiplying
    // the length, cannot overflow.
    if (!length || *length > rest.size() / sizeof(Element))
        return false;
    list.resize(*length);
    const std::size_t size = list.size() * sizeof(Element);
    if (size > 0)
        std::memcpy(list.data(), rest.data(), size);
    rest = rest.subspan(size);
    return true;
}

} // namespace

std::optional<MeshData> MeshData::Decode(std::span<const std::uint8_t> file) {
    MeshData mesh;
    // An empty optional differs from any number, so a file too short for these two fails here as
    // well.
    if (ReadNumber(file) != MAGIC || ReadNumber(file) != VERSION || !ReadList(file, mesh.vertices) ||
        !ReadList(file, mesh.normals) || !ReadList(file, mesh.tangents) || !ReadList(file, mesh.uv) ||
        !ReadList(file, mesh.uv2) || !ReadList(file, mesh.colors))
        return std::nullopt;

    const auto subMeshCount = ReadNumber(file);
    if (!subMeshCount)
        return std::nullopt;
    // The count itself reserves nothing. Each list takes at least the four bytes of its length, so
    // too large a count ends in a failed read.
    while (mesh.subMeshes.size() < *subMeshCount) {
        if (!ReadList(file, mesh.subMeshes.emplace_back()))
            return std::nullopt;
    }
    // Bytes left over after the last list also make the file invalid.
    return file.empty() && mesh.IsValid() ? std::optional(std::move(mesh)) : std::nullopt;
}

Bytes MeshData::Encode() const {
    Bytes file;
    WriteNumber(file, MAGIC);
    WriteNumber(file, VERSION);
    WriteList(file, vertices);
    WriteList(file, normals);
    WriteList(file, tangents);
    WriteList(file, uv);
    WriteList(file, uv2);
    WriteList(file, colors);
    WriteNumber(file, std::uint32_t(subMeshes.size()));
    for (const auto& triangles : subMeshes)
        WriteList(file, triangles);
    return file;
}

bool MeshData::IsValid() const {
    const auto fits = [this](const auto& attribute) {
        return attribute.empty() || attribute.size() == vertices.size();
    };
    const auto isFinite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    const auto isVertex = [this](std::uint32_t index) { return index < vertices.size(); };
    // An empty list passes; 7 indices do not, nor does index 4 in a mesh of 4 vertices.
    const auto isWhole = [&](const auto& triangles) {
        return triangles.size() % 3 == 0 && std::ranges::all_of(triangles, isVertex);
    };
    return fits(normals) && fits(tangents) && fits(uv) && fits(uv2) && fits(colors) &&
           std::ranges::all_of(vertices, isFinite) && std::ranges::all_of(subMeshes, isWhole);
}

} // namespace Engine
