#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formats/FileInput.h"

class Model;
class QuarnDoc;

// What every fuzz target shares: a private scratch folder for the files a
// target writes and reads back, the input's files held in memory, a recorder for message boxes, and the
// model invariants that a successful read must leave behind.

// The process's own scratch folder, created on first use.  The working
// folder is left alone (libFuzzer keeps relative corpus paths): texture
// names in the inputs are looked up where the fuzzer runs, and `make fuzz`
// runs it beside a small texture "t.pcx" that the seeds name.
const std::string& ScratchDir();

// Writes `size` bytes as the file ScratchDir()/name and answers its path.
// Aborts when the file cannot be written: the run would prove nothing.
std::string WriteScratch(const char* name, const uint8_t* data, size_t size);
// The files of one input, held in memory under names in the scratch folder
// and handed to the document as the files it opens (QuarnDoc::OnOpenDocument),
// so that an input that is only read never goes to the disk.
class InputFiles : public FileLookup {
public:
    // Holds `size` bytes as ScratchDir()/name and answers that path.
    std::string Put(const char* name, const uint8_t* data, size_t size);
    ReadResult Read(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) const override;
    bool Exists(const std::string& path) const override;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

// Removes ScratchDir()/name if it is there.
void RemoveScratch(const char* name);

// Installs the recorder of message boxes once and forgets the boxes of the
// previous input, so the record does not grow over a long run.
void BeginInput();

// File, New on a document that has taken no surface id, as a fresh editor
// has it.  The targets keep their documents from one input to the next,
// since they are too large to make for each.
void StartFresh(QuarnDoc& doc);

// Aborts with a description when the model breaks an invariant that every
// operation relies on: counts inside the capacities, every corner of every
// used poly naming a used vertex, at most 8 corners, texture indices -1 or a
// used slot.
void CheckModel(const Model& model, const char* after);
// The same for the document: also at least one surface record and every
// record pointing at this document's model.
void CheckDocument(const QuarnDoc& doc, const char* after);
