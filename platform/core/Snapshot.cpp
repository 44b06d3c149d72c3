/*
 * Turns the running program into one checked byte string and back. TakeSnapshot walks the
 * program's parts and windows and puts them through TWriter, which closes the string with its
 * checksum. RestoreSnapshot works in stages: Read decodes the string through TReader into a
 * TGameKept and compares it with the running program, Apply writes that into the live objects, and
 * OpenKeptBox comes last. The bytes carry no field names, so the order of the writing and the
 * reading calls is the format: a change on one side needs the same change on the other.
 */
#include "platform/core/Snapshot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/Access.h"
#include "platform/core/Boxes.h"
#include "platform/core/Platform.h"
#include "platform/core/RandomState.h"

// The bytes: "PTRK", the format's version (2 bytes), then the parts, then
// a CRC-32 of everything before it (4 bytes); numbers little-endian.
//   the program's records: each its size and its bytes
//   the random source: its 624 words and the next one's place
//   each window in creation order: shown, enabled, then each control in
//     creation order: its kind, enabled, shown, accessible name and
//     description, then its kind's own: a caption, items and the chosen
//     one, lines, or a picture
//   the program's bitmaps
//   the open box, if any: kind, owner (a window's place), caption, text,
//     default text, the asking point's place, its data
// A picture is its size and its pixels in runs of one colour, or the
// place of an earlier picture with the very same pixels.

namespace {

constexpr char Magic[4] = {'P', 'T', 'R', 'K'};
// Read takes this number and no other, so a change of the layout needs a new one, or old bytes
// would be read by the new order.
constexpr std::uint16_t FormatVersion = 1;
// Far beyond any game's: a diary typed full, both windows' pictures.
constexpr std::size_t MaxBytes = 16u << 20;
// These limits are checked while reading, before a length or count from the bytes is acted on. A
// picture's side of at most 1024 keeps its pixels to 1048576.
constexpr std::uint32_t MaxText = 1u << 20;
constexpr std::uint32_t MaxLines = 1u << 16;
constexpr int MaxPictureSide = 1024;

std::uint32_t Crc32(const char* bytes, std::size_t size)
{
    // Built once, at the first call: each entry is the result of eight bit steps, so that a byte
    // later costs one lookup. For i = 128, seven shifts bring c to 1 and the eighth step gives
    // 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[i] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    // The cast to an unsigned byte matters where char is signed: a byte from 0x80 up would
    // otherwise be widened with ones above it.
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The numbers go into the bytes, so reordering these or putting a new kind between them changes
// what kept snapshots mean.
enum class TKind : std::uint8_t { Label, Button, RadioGroup, Memo, Image };

// A control of another class has no kind: TakeSnapshot then gives an empty string, and Read
// refuses.
std::optional<TKind> KindOf(const TControl& control)
{
    if (dynamic_cast<const TLabel*>(&control)) return TKind::Label;
    if (dynamic_cast<const TButton*>(&control)) return TKind::Button;
    if (dynamic_cast<const TRadioGroup*>(&control)) return TKind::RadioGroup;
    if (dynamic_cast<const TMemo*>(&control)) return TKind::Memo;
    if (dynamic_cast<const TImage*>(&control)) return TKind::Image;
    return std::nullopt;
}

// ---- Writing

class TWriter {
public:
    void U8(std::uint8_t v) { out_ += static_cast<char>(v); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    // A negative number goes as its 32-bit pattern: -1 becomes four FF bytes, which the reader's
    // I32 turns back into -1.
    void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
    // The length goes first and counts bytes, not characters, so a text may hold any byte, a zero
    // included.
    void Text(const AnsiString& text)
    {
        U32(static_cast<std::uint32_t>(text.size()));
        out_ += text;
    }
    void Raw(const void* bytes, std::size_t size) { out_.append(static_cast<const char*>(bytes), size); }

    // The writer remembers the address of `pixels`, not a copy, so the bitmap must stay alive and
    // unchanged until the writer is done.
    void Picture(const TBitmapPixels& pixels)
    {
        I32(pixels.width);
        I32(pixels.height);
        // The same pixels again (the picture shown and the one it was
        // composed in) are kept once.
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            if (pictures_[i]->image.pixels == pixels.image.pixels) {
                U8(1);
                U32(static_cast<std::uint32_t>(i));
                return;
            }
        pictures_.push_back(&pixels);
        U8(0);
        const TPixels& p = pixels.image.pixels;
        // Each run takes six bytes, two for its length and four for the colour. A length stops at
        // 65535, the most two bytes hold: 100000 pixels of one colour become runs of 65535 and
        // 34465, 12 bytes in all.
        for (std::size_t at = 0; at < p.size();) {
            std::size_t run = 1;
            while (at + run < p.size() && p[at + run] == p[at] && run < 0xFFFF) ++run;
            U16(static_cast<std::uint16_t>(run));
            U32(p[at]);
            at += run;
        }
    }

    // To be called last and once: the checksum is worked out before its own four bytes are added,
    // and the string is then moved out of the writer.
    std::string Sealed()
    {
        U32(Crc32(out_.data(), out_.size()));
        return std::move(out_);
    }

private:
    void Le(std::uint32_t v, int bytes)
    {
        // Lowest byte first, whatever the machine's own order: 0x1234 in two bytes goes out as 34
        // 12.
        for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    }

    std::string out_;
    std::vector<const TBitmapPixels*> pictures_;
};

// ---- Reading: every read is checked; the first failure sticks.

struct TPicture {
    int width = 0, height = 0;  // as set
    TPixelImage image;
};

// After a failure numbers read as 0 and texts as empty, and the place no longer moves, so a caller
// may read several values and ask Ok once. `at_` never passes `size_`, which keeps the `size_ -
// at_` in the checks from wrapping below zero.
class TReader {
public:
    TReader(const char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && at_ == size_; }
    // Returns false so that a caller can fail and return in one statement.
    bool Fail() { return ok_ = false; }

    std::uint8_t U8() { return static_cast<std::uint8_t>(Le(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Le(2)); }
    std::uint32_t U32() { return Le(4); }
    int I32() { return static_cast<int>(Le(4)); }
    // Only 0 and 1 are flags; another value fails the whole read instead of counting as true.
    bool Flag()
    {
        const std::uint8_t v = U8();
        if (v > 1) Fail();
        return v == 1;
    }
    AnsiString Text()
    {
        const std::uint32_t size = U32();
        // Compared with what is left rather than by adding to `at_`, so that a huge length cannot
        // overflow the sum. The check comes before the text is allocated.
        if (!ok_ || size > MaxText || size > size_ - at_) {
            Fail();
            return {};
        }
        AnsiString text(bytes_ + at_, size);
        at_ += size;
        return text;
    }
    bool Raw(void* into, std::size_t size)
    {
        if (!ok_ || size > size_ - at_) return Fail();
        std::memcpy(into, bytes_ + at_, size);
        at_ += size;
        return true;
    }

    // The sides are checked before any pixel memory is taken. A failure gives an empty picture and
    // leaves the reader failed, so callers must ask Ok before they use the result.
    TPicture Picture(const std::vector<TPicture>& earlier)
    {
        TPicture picture;
        picture.width = I32();
        picture.height = I32();
        if (picture.width < 0 || picture.height < 0 || picture.width > MaxPictureSide ||
            picture.height > MaxPictureSide) {
            Fail();
            return {};
        }
        if (Flag()) {
            const std::uint32_t same = U32();
            if (same >= earlier.size() || earlier[same].width != picture.width ||
                earlier[same].height != picture.height) {
                Fail();
                return {};
            }
            return earlier[same];
        }
        // With a side of 0 there are no runs to read: the image stays empty, but the sides are
        // kept as set, such as 5 by 0.
        if (picture.width > 0 && picture.height > 0) {
            picture.image.width = picture.width;
            picture.image.height = picture.height;
            const std::size_t count =
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
            picture.image.pixels.resize(count);
            for (std::size_t at = 0; ok_ && at < count;) {
                const std::size_t run = U16();
                const std::uint32_t pixel = U32();
                // A run of 0 would make no progress and one longer than the rest would write past
                // the pixels. With 10 pixels and 8 filled, only 1 or 2 will do. Each pixel must
                // also be fully opaque.
                if (!ok_ || run == 0 || run > count - at || (pixel & OpaqueAlpha) != OpaqueAlpha) {
                    Fail();
                    return {};
                }
                std::fill_n(picture.image.pixels.begin() + static_cast<std::ptrdiff_t>(at), run, pixel);
                at += run;
            }
        }
        return picture;
    }

private:
    std::uint32_t Le(int bytes)
    {
        // Too few bytes left is a failure, not a shorter number: with three left, U32 fails and
        // takes none of them.
        if (!ok_ || static_cast<std::size_t>(bytes) > size_ - at_) {
            Fail();
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
        return v;
    }

    const char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// ---- What is kept, read back whole before anything changes

struct TControlKept {
    TKind kind{};
    bool enabled = true, visible = true;
    AnsiString accessibleName, accessibleDescription;
    AnsiString caption;
    std::vector<AnsiString> items;  // a group's items, or a memo's lines
    int itemIndex = -1;
    std::optional<TPicture> picture;
};

// The controls stand in the form's own order, which is how Apply pairs them with the live ones.
struct TFormKept {
    bool visible = false, enabled = true;
    std::vector<TControlKept> controls;
};

struct TBoxKept {
    TBoxKind kind{};
    int owner = -1;  // a window's place, or none
    AnsiString caption, text, defaultText;
    int point = -1;  // the asking point's place, or none
    int data = 0;
};

// Read fills each list with as many entries as the running program has, in the same order; Apply
// relies on this and indexes them without checks of its own.
struct TGameKept {
    std::vector<std::string> records;
    TRandomState random;
    std::vector<TFormKept> forms;
    std::vector<TPicture> bitmaps;
    std::optional<TBoxKept> box;
};

// Before there is an Application this is an empty list, not an error.
std::vector<TForm*> Forms() { return Application ? TCoreAccess::Forms(*Application) : std::vector<TForm*>{}; }

// Pointers mean nothing in another run, so windows are kept by their place in creation order; one
// not in the list, or none, gives -1.
int PlaceOf(const std::vector<TForm*>& forms, const TForm* form)
{
    auto found = std::find(forms.begin(), forms.end(), form);
    return found == forms.end() ? -1 : static_cast<int>(found - forms.begin());
}

int PlaceOf(const std::vector<TAnswered>& points, TAnswered then)
{
    auto found = std::find(points.begin(), points.end(), then);
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

// `kind` must be what KindOf gave for this control, since the casts below are not checked.
// ReadControl takes the fields in this same order.
void WriteControl(TWriter& out, TControl& control, TKind kind)
{
    out.U8(static_cast<std::uint8_t>(kind));
    out.U8(control.Enabled());
    out.U8(control.Visible());
    out.Text(control.AccessibleName());
    out.Text(control.AccessibleDescription());
    auto lines = [&](const TStrings* strings) {
        out.U32(static_cast<std::uint32_t>(strings->Count()));
        for (int i = 0; i < strings->Count(); ++i) out.Text(strings->Strings(i));
    };
    switch (kind) {
    case TKind::Label: out.Text(static_cast<TLabel&>(control).Caption()); break;
    case TKind::Button: out.Text(static_cast<TButton&>(control).Caption()); break;
    case TKind::RadioGroup: {
        auto& group = static_cast<TRadioGroup&>(control);
        out.Text(group.Caption());
        lines(group.Items);
        out.I32(group.ItemIndex());
        break;
    }
    case TKind::Memo: lines(static_cast<TMemo&>(control).Lines); break;
    case TKind::Image: {
        const TBitmap* picture = static_cast<TImage&>(control).Picture();
        out.U8(picture != nullptr);
        if (picture) out.Picture(TCoreAccess::Pixels(*picture));
        break;
    }
    }
}

// `expected` comes from the running control, so the bytes can only confirm a kind, never choose
// one. False means the whole snapshot is to be refused.
bool ReadControl(TReader& in, TControlKept& kept, TKind expected, std::vector<TPicture>& pictures)
{
    if (in.U8() != static_cast<std::uint8_t>(expected)) return in.Fail();
    kept.kind = expected;
    kept.enabled = in.Flag();
    kept.visible = in.Flag();
    kept.accessibleName = in.Text();
    kept.accessibleDescription = in.Text();
    auto lines = [&] {
        const std::uint32_t count = in.U32();
        // The limit stops an absurd count at once, and the loop ends at the first failed text, so
        // a count larger than the bytes can back does not go on adding empty lines.
        if (count > MaxLines) return in.Fail();
        for (std::uint32_t i = 0; in.Ok() && i < count; ++i) kept.items.push_back(in.Text());
        return in.Ok();
    };
    switch (expected) {
    case TKind::Label:
    case TKind::Button: kept.caption = in.Text(); break;
    case TKind::RadioGroup:
        kept.caption = in.Text();
        lines();
        kept.itemIndex = in.I32();
        // -1 is no choice; with three items 0 to 2 are the others. A failure inside lines() is not
        // looked at here, as it sticks in the reader and the final Ok reports it.
        if (kept.itemIndex < -1 || kept.itemIndex >= static_cast<int>(kept.items.size())) return in.Fail();
        break;
    case TKind::Memo: lines(); break;
    case TKind::Image:
        if (in.Flag()) {
            kept.picture = in.Picture(pictures);
            pictures.push_back(*kept.picture);
        }
        break;
    }
    return in.Ok();
}

// Decodes into copies and leaves the live objects as they are, so any refusal on the way needs no
// undoing. Every count and size must match the running program exactly.
std::optional<TGameKept> Read(const std::string& bytes, const TProgramParts& parts)
{
    // Ten bytes are the least there can be: four of magic, two of version and four of checksum.
    // This also keeps the subtractions below from wrapping and turns away the empty string of a
    // failed TakeSnapshot.
    if (bytes.size() < 10 || bytes.size() > MaxBytes || std::memcmp(bytes.data(), Magic, 4) != 0) return std::nullopt;
    const std::size_t body = bytes.size() - 4;
    // The checksum has a reader of its own, and the main one covers just the bytes between the
    // magic and the checksum, so that its AtEnd means the last part was read to its end.
    TReader seal(bytes.data() + body, 4);
    if (seal.U32() != Crc32(bytes.data(), body)) return std::nullopt;
    TReader in(bytes.data() + 4, body - 4);
    if (in.U16() != FormatVersion) return std::nullopt;

    TGameKept kept;
    for (const TKeptRecord& record : parts.records) {
        if (in.U32() != record.size) return std::nullopt;
        std::string raw(record.size, '\0');
        // Each record is judged on its copy, before the program's own bytes are overwritten.
        if (!in.Raw(raw.data(), raw.size()) || !record.holds(raw.data())) return std::nullopt;
        kept.records.push_back(std::move(raw));
    }
    for (std::uint32_t& word : kept.random.words) word = in.U32();
    kept.random.next = in.U32();
    // The same bound SetRandomState keeps, tested here because Apply does not look at that call's
    // result. 624 itself is allowed: all words used.
    if (kept.random.next > TRandomState::Size) return std::nullopt;

    // The windows and controls of the program running now, one for one.
    const std::vector<TForm*> forms = Forms();
    if (in.U32() != forms.size()) return std::nullopt;
    std::vector<TPicture> pictures;
    for (TForm* form : forms) {
        TFormKept& formKept = kept.forms.emplace_back();
        formKept.visible = in.Flag();
        formKept.enabled = in.Flag();
        const std::vector<TControl*>& controls = TCoreAccess::Controls(*form);
        if (in.U32() != controls.size()) return std::nullopt;
        for (TControl* control : controls) {
            const std::optional<TKind> kind = KindOf(*control);
            // A matching kind for every control is what makes the casts in Apply valid.
            if (!kind || !ReadControl(in, formKept.controls.emplace_back(), *kind, pictures)) return std::nullopt;
        }
    }
    if (in.U32() != parts.bitmaps.size()) return std::nullopt;
    for (TBitmap* bitmap : parts.bitmaps) {
        TPicture picture = in.Picture(pictures);
        const TBitmapPixels& now = TCoreAccess::Pixels(*bitmap);
        // The sizes must be those the program's bitmap has now, since Apply replaces its pixels
        // but never its width or height.
        if (!in.Ok() || picture.width != now.width || picture.height != now.height) return std::nullopt;
        pictures.push_back(picture);
        kept.bitmaps.push_back(std::move(picture));
    }
    if (in.Flag()) {
        TBoxKept box;
        const std::uint8_t kind = in.U8();
        // Error is taken as the highest kind; one declared after it would be refused here until
        // this bound is moved.
        if (kind > static_cast<std::uint8_t>(TBoxKind::Error)) return std::nullopt;
        box.kind = static_cast<TBoxKind>(kind);
        box.owner = in.I32();
        box.caption = in.Text();
        box.text = in.Text();
        box.defaultText = in.Text();
        box.point = in.I32();
        box.data = in.I32();
        // OpenKeptBox uses both places as indexes, so they must be -1 or within their lists: with
        // two windows an owner is -1, 0 or 1.
        if (box.owner < -1 || box.owner >= static_cast<int>(forms.size()) || box.point < -1 ||
            box.point >= static_cast<int>(parts.askingPoints.size()))
            return std::nullopt;
        kept.box = box;
    }
    // Bytes left over mean the layout was not the expected one. This is also where a failure in
    // the box's own fields is caught, as AtEnd is false after any failed read.
    if (!in.AtEnd()) return std::nullopt;
    return kept;
}

// Everything but the open box, which opens only once the game is known to
// hold: its answer may come at once.
void Apply(const TGameKept& kept, const TProgramParts& parts)
{
    // The open box goes before anything is changed. RestoreSnapshot has taken its own snapshot by
    // then, so it can bring that box back if the game does not hold.
    DropOpenBox();
    ForgetPosted();
    // The sizes were compared in Read, so each copy fills its record exactly.
    for (std::size_t i = 0; i < parts.records.size(); ++i)
        std::memcpy(parts.records[i].bytes, kept.records[i].data(), parts.records[i].size);
    SetRandomState(kept.random);

    const std::vector<TForm*> forms = Forms();
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const std::vector<TControl*>& controls = TCoreAccess::Controls(*forms[f]);
        for (std::size_t c = 0; c < controls.size(); ++c) {
            const TControlKept& k = kept.forms[f].controls[c];
            TControl& control = *controls[c];
            control.Enabled = k.enabled;
            control.Visible = k.visible;
            control.AccessibleName = k.accessibleName;
            control.AccessibleDescription = k.accessibleDescription;
            // Emptied first, so that lines shown until now do not stay in front of the kept ones.
            auto fill = [&](TStrings* strings) {
                strings->Clear();
                for (const AnsiString& line : k.items) strings->Add(line);
            };
            switch (k.kind) {
            case TKind::Label: static_cast<TLabel&>(control).Caption = k.caption; break;
            case TKind::Button: static_cast<TButton&>(control).Caption = k.caption; break;
            case TKind::RadioGroup: {
                auto& group = static_cast<TRadioGroup&>(control);
                group.Caption = k.caption;
                fill(group.Items);
                // After the items, because the index refers to the refilled list.
                group.ItemIndex = k.itemIndex;
                break;
            }
            case TKind::Memo: fill(static_cast<TMemo&>(control).Lines); break;
            case TKind::Image:
                if (k.picture) {
                    TBitmap bitmap;
                    bitmap.Width = k.picture->width;
                    bitmap.Height = k.picture->height;
                    if (!k.picture->image.IsEmpty()) TCoreAccess::Pixels(bitmap).image = k.picture->image;
                    static_cast<TImage&>(control).AssignPicture(bitmap);
                }
                break;
            }
        }
    }
    for (std::size_t b = 0; b < parts.bitmaps.size(); ++b) {
        TBitmapPixels& pixels = TCoreAccess::Pixels(*parts.bitmaps[b]);
        if (!kept.bitmaps[b].image.IsEmpty()) pixels.image = kept.bitmaps[b].image;
        // The pixels were put straight into the bitmap's storage, so the change has to be
        // announced here.
        pixels.NotifyChanged();
    }
    // The windows as they stood: the main one first, the others over it.
    for (std::size_t f = 0; f < forms.size(); ++f) {
        // Done after the controls and bitmaps, so that a window is shown with its kept contents
        // already in place.
        forms[f]->Enabled = kept.forms[f].enabled;
        if (kept.forms[f].visible) forms[f]->Show();
        else forms[f]->Hide();
    }
}

// Separate from Apply so that RestoreSnapshot can first ask whether the game holds. A place of -1
// becomes a null owner or a null asking point.
void OpenKeptBox(const TGameKept& kept, const TProgramParts& parts)
{
    if (!kept.box) return;
    const TBoxKept& box = *kept.box;
    const std::vector<TForm*> forms = Forms();
    OpenBox({box.kind, box.owner >= 0 ? forms[static_cast<std::size_t>(box.owner)] : nullptr, box.caption, box.text,
             box.defaultText, box.point >= 0 ? parts.askingPoints[static_cast<std::size_t>(box.point)] : nullptr,
             box.data});
}

}  // namespace

std::string TakeSnapshot(const TProgramParts& parts)
{
    const TOpenBox* box = OpenBoxNow();
    // An asking point is kept as its place in the program's list, where -1 stands for a box
    // without one. A point missing from the list would also come out as -1 and its answer would be
    // lost, so no snapshot is made.
    if (box && box->then && PlaceOf(parts.askingPoints, box->then) < 0) return {};

    TWriter out;
    out.Raw(Magic, sizeof Magic);
    out.U16(FormatVersion);
    for (const TKeptRecord& record : parts.records) {
        out.U32(static_cast<std::uint32_t>(record.size));
        out.Raw(record.bytes, record.size);
    }
    const TRandomState random = RandomState();
    for (std::uint32_t word : random.words) out.U32(word);
    out.U32(random.next);

    const std::vector<TForm*> forms = Forms();
    out.U32(static_cast<std::uint32_t>(forms.size()));
    for (TForm* form : forms) {
        out.U8(form->Visible());
        out.U8(form->Enabled());
        const std::vector<TControl*>& controls = TCoreAccess::Controls(*form);
        out.U32(static_cast<std::uint32_t>(controls.size()));
        for (TControl* control : controls) {
            const std::optional<TKind> kind = KindOf(*control);
            // One control that cannot be kept gives up the whole snapshot; what was written so far
            // is dropped with the writer.
            if (!kind) return {};
            WriteControl(out, *control, *kind);
        }
    }
    out.U32(static_cast<std::uint32_t>(parts.bitmaps.size()));
    for (TBitmap* bitmap : parts.bitmaps) out.Picture(TCoreAccess::Pixels(*bitmap));
    out.U8(box != nullptr);
    if (box) {
        out.U8(static_cast<std::uint8_t>(box->kind));
        out.I32(PlaceOf(forms, box->owner));
        out.Text(box->caption);
        out.Text(box->text);
        out.Text(box->defaultText);
        out.I32(box->then ? PlaceOf(parts.askingPoints, box->then) : -1);
        out.I32(box->data);
    }
    return out.Sealed();
}

bool RestoreSnapshot(const std::string& bytes, const TProgramParts& parts)
{
    if (!Application) return false;
    const std::optional<TGameKept> kept = Read(bytes, parts);
    if (!kept) return false;
    // What the program shows now comes back should the game not hold.
    const std::optional<TGameKept> now = Read(TakeSnapshot(parts), parts);
    // If the present state cannot be taken or does not pass Read, there would be no way back, so
    // the restore is refused before anything has changed.
    if (!now) return false;
    Apply(*kept, parts);
    // This check takes no argument, so it can only be asked once the kept game is in place; the
    // records' own checks were made on copies in Read.
    if (parts.holds()) {
        OpenKeptBox(*kept, parts);
        return true;
    }
    // The way back is the same two steps with the state from before, its open box included.
    Apply(*now, parts);
    OpenKeptBox(*now, parts);
    return false;
}
