// The game library the Java layer loads exports the JVM's load hook and the natives of the app's
// Java classes, and nothing else that is defined in it: the engine and the game stay hidden, so
// they cannot clash with or be bound to another library's symbols of the same names.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

const std::set<std::string> kExports = {
    "JNI_OnLoad",
    "Java_com_tovrel_vellora_CupcakeActivity_myCppFunction",
    "Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage",
    "Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd",
    "Java_com_tovrel_vellora_CupcakeActivity_AvailAd",
    "Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative",
    "Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd",
    "Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd",
    "Java_com_tovrel_vellora_Feedback_endGame",
};

// The symbols an ELF64 file defines in its dynamic symbol table (what the dynamic linker and
// dlsym can see), each with its ELF type; nullopt for a file that is not such an ELF file.
std::optional<std::map<std::string, unsigned>> definedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto read = [&bytes](auto& out, uint64_t at) {
        if (at > bytes.size() || bytes.size() - at < sizeof out) return false;
        std::memcpy(&out, bytes.data() + at, sizeof out);
        return true;
    };
    Elf64_Ehdr header;
    if (!read(header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    std::map<std::string, unsigned> symbols;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr table, names;
        if (!read(table, header.e_shoff + uint64_t{i} * header.e_shentsize)) return std::nullopt;
        if (table.sh_type != SHT_DYNSYM) continue;
        if (!read(names, header.e_shoff + uint64_t{table.sh_link} * header.e_shentsize)) return std::nullopt;
        for (uint64_t at = sizeof(Elf64_Sym); at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            if (!read(sym, table.sh_offset + at) || sym.st_name >= names.sh_size) return std::nullopt;
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_BIND(sym.st_info) == STB_LOCAL) continue;
            const char* name = bytes.data() + names.sh_offset + sym.st_name;
            symbols[std::string(name, strnlen(name, names.sh_size - sym.st_name))] = ELF64_ST_TYPE(sym.st_info);
        }
    }
    return symbols;
}

std::string demangled(const std::string& name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 ? text.get() : name;
}

TEST(LibraryExportsTest, theLibraryDefinesExactlyTheLoadHookAndTheNatives) {
    const auto symbols = definedDynamicSymbols(CUPCAKE_LIBRARY_FILE);
    ASSERT_TRUE(symbols) << CUPCAKE_LIBRARY_FILE << " is not an ELF64 file";
    for (const std::string& name : kExports) {
        const auto found = symbols->find(name);
        ASSERT_NE(found, symbols->end()) << "missing export " << name;
        EXPECT_EQ(found->second, STT_FUNC) << name;
    }
    for (const auto& [name, type] : *symbols)
        EXPECT_TRUE(kExports.contains(name)) << "stray export " << demangled(name);
}

TEST(LibraryExportsTest, theLibraryLoadsOnItsOwnAndEveryExportResolvesInIt) {
    // Kept mapped after the last dlclose, as the JVM keeps it: what its dependencies allocate
    // while loading stays reachable for the leak checker.
    void* library = dlopen(CUPCAKE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : kExports) {
        void* address = dlsym(library, name.c_str());
        ASSERT_NE(address, nullptr) << name;
        Dl_info where{};
        ASSERT_NE(dladdr(address, &where), 0) << name;
        EXPECT_EQ(dlopen(where.dli_fname, RTLD_LAZY | RTLD_NOLOAD), library) << name << " lies outside the library";
        dlclose(library);
    }
    dlclose(library);
}

}  // namespace
