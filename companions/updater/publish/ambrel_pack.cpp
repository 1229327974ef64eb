// The maker's publishing tool.
//   ambrel-pack keygen <private key file> <public key file>
//   ambrel-pack package --key <private key file> --edition Vantora|Pellisto --version 0.11
//                       --out <folder> <file>...
//   ambrel-pack sign --key <private key file> <file>...
// "package" writes the edition's package, its manifest, their signatures and the version file
// into the folder; "sign" writes <file>.sig beside each file (the runtime installer's signature).

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "download_site.h"
#include "publication.h"

namespace {

namespace fs = std::filesystem;

// This mode is used for every published or signed file and for the public key: the owner may write
// and everyone may read. Only the private key in KeyGen gets 0600 instead.
constexpr mode_t kReadable = 0644;

// Thrown as the message of std::invalid_argument on a wrong argument count or a missing option, so
// main prints it after the "ambrel-pack: " prefix.
constexpr char kUsage[] =
    "usage: ambrel-pack keygen <private key file> <public key file>\n"
    "       ambrel-pack package --key <private key file> --edition Vantora|Pellisto\n"
    "                           --version 0.11 --out <folder> <file>...\n"
    "       ambrel-pack sign --key <private key file> <file>...\n";

std::string ReadAll(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::string content{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  // An empty file gives an empty string. The stream test catches a file that could not be opened,
  // because the iterators read through the buffer and leave the stream state alone.
  if (!input) {
    throw std::runtime_error("cannot read " + path);
  }
  return content;
}

// Written with its permissions from the start, so that a private key is never readable by others.
void WriteAll(const std::string& path, const std::string& content, mode_t mode) {
  // The mode given to open applies only when the file is new, and the umask narrows it. fchmod
  // then sets exactly `mode` on new and existing files alike, before any byte is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  bool ok = fd >= 0 && ::fchmod(fd, mode) == 0;
  // write may store fewer bytes than asked, so the loop resumes at `done`. A zero or negative
  // result stops the loop and marks the write failed.
  for (std::size_t done = 0; ok && done < content.size();) {
    const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    ok = written > 0;
    done += ok ? static_cast<std::size_t>(written) : 0;
  }
  if (fd >= 0 && ::close(fd) != 0) {
    ok = false;
  }
  if (!ok) {
    throw std::runtime_error("cannot write " + path);
  }
}

struct Options {
  std::string key, edition, version, out;
  std::vector<std::string> files;
};

Options ParseOptions(int argc, char** argv, int first) {
  Options options;
  for (int i = first; i < argc; ++i) {
    const std::string argument = argv[i];
    // Any argument that is not one of the four options becomes a file, unknown ones such as
    // "--force" included. A repeated option keeps its last value, so "--key a --key b x" gives key
    // "b" and files {"x"}.
    std::string* value = argument == "--key"       ? &options.key
                         : argument == "--edition" ? &options.edition
                         : argument == "--version" ? &options.version
                         : argument == "--out"     ? &options.out
                                                   : nullptr;
    if (value == nullptr) {
      options.files.push_back(argument);
    } else if (i + 1 < argc) {
      *value = argv[++i];
    } else {
      throw std::invalid_argument(argument + " needs a value");
    }
  }
  return options;
}

updates::SigningKey LoadKey(const std::string& path) {
  if (path.empty()) {
    throw std::invalid_argument("--key names no private key file");
  }
  const std::optional<updates::SigningKey> key = updates::SigningKey::FromPem(ReadAll(path));
  if (!key) {
    throw std::invalid_argument(path + " holds no Ed25519 private key in PEM form");
  }
  return *key;
}

const updates::Edition& EditionNamed(const std::string& name) {
  // Only edition numbers 0 and 1 are tried. The comparison ignores case, so any capitalization of
  // an edition's name selects it.
  for (int number : {0, 1}) {
    const updates::Edition& edition = updates::EditionOf(number);
    if (strcasecmp(name.c_str(), edition.name) == 0) {
      return edition;
    }
  }
  throw std::invalid_argument("--edition is Vantora or Pellisto");
}

int KeyGen(int argc, char** argv) {
  if (argc != 4) {
    throw std::invalid_argument(kUsage);
  }
  const updates::SigningKey key = updates::SigningKey::Generate();
  WriteAll(argv[2], key.PrivatePem(), 0600);
  WriteAll(argv[3], key.PublicPem(), kReadable);
  return 0;
}

int Package(int argc, char** argv) {
  // Parsing starts at index 2, past the program name and the command. The key is loaded and the
  // edition checked before --out and the files, so a missing key is reported first.
  const Options options = ParseOptions(argc, argv, 2);
  const updates::SigningKey key = LoadKey(options.key);
  const updates::Edition& edition = EditionNamed(options.edition);
  if (options.out.empty() || options.files.empty()) {
    throw std::invalid_argument(kUsage);
  }
  std::vector<updates::PackageFile> files;
  for (const std::string& path : options.files) {
    struct stat entry {};
    // stat follows symbolic links, so a link to a regular file is accepted. Directories and other
    // kinds are refused before anything is read.
    if (::stat(path.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) {
      throw std::invalid_argument(path + " is not a file");
    }
    // Only the last path component is kept as the name, and only the permission bits of the mode.
    // For example, "build/vantora" with mode 0100755 is packaged as "vantora" with 0755.
    files.push_back({fs::path(path).filename().string(),
                     static_cast<unsigned>(entry.st_mode & 0777), ReadAll(path)});
  }
  const updates::Publication publication = updates::Publish(key, edition, options.version, files);
  const fs::path out = options.out;
  fs::create_directories(out);
  WriteAll(out / publication.packageName, publication.package, kReadable);
  WriteAll(out / (publication.packageName + updates::kSignatureSuffix), publication.signature,
           kReadable);
  WriteAll(out / updates::ManifestFileName(edition), publication.manifest, kReadable);
  WriteAll(out / (updates::ManifestFileName(edition) + updates::kSignatureSuffix),
           publication.manifestSignature, kReadable);
  WriteAll(out / updates::VersionFileName(edition), publication.versionFile, kReadable);
  std::cout << "wrote " << publication.packageName << ", " << updates::ManifestFileName(edition)
            << ", their signatures and " << updates::VersionFileName(edition) << " into "
            << options.out << "\n";
  return 0;
}

int Sign(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv, 2);
  const updates::SigningKey key = LoadKey(options.key);
  if (options.files.empty()) {
    throw std::invalid_argument(kUsage);
  }
  for (const std::string& path : options.files) {
    // Each signature covers the whole file's bytes and is written beside it under the name path
    // plus kSignatureSuffix. An existing signature file is overwritten.
    WriteAll(path + updates::kSignatureSuffix, key.Sign(ReadAll(path)), kReadable);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "keygen") {
      return KeyGen(argc, argv);
    }
    if (command == "package") {
      return Package(argc, argv);
    }
    if (command == "sign") {
      return Sign(argc, argv);
    }
    std::cerr << kUsage;
  } catch (const std::exception& error) {
    std::cerr << "ambrel-pack: " << error.what() << "\n";
  }
  // An unknown command or any thrown exception ends here, so both exit with status 2. Each command
  // returns 0 itself on success.
  return 2;
}
