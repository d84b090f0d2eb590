/*
 * Runs a local page through headless Chromium and returns what a test can compare: the DOM as
 * text, a screenshot decoded to pixels, or the JSON value of one expression. open_page starts the
 * browser twice, for the DOM and then for the screenshot; measure starts it once, on a copy of the
 * page with a script added. Each start uses a profile directory of its own under work_dir, where
 * the screenshot and the copy are written too. A failed run or a missing result comes back as
 * nullopt.
 */
#include "tests/report_command/chromium.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/journal/programs.h"
#include "tests/support/headless_session.h"

namespace chromium {
namespace {

// The switches that keep the browser to the page: no first-run work, no network of its own, a
// profile of its own. As root it must run without its sandbox.
std::vector<std::string> browser(const std::string& profile) {
  // timeout ends a browser that hangs for 120 seconds and then exits with a nonzero code, which
  // the callers turn into nullopt.
  std::vector<std::string> argv = {"timeout",
                                   "120",
                                   "chromium",
                                   "--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--hide-scrollbars",
                                   "--user-data-dir=" + profile};
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  return argv;
}

std::optional<Picture> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be set between the two read calls: it makes libpng convert whatever the file
  // holds to three bytes a pixel, and PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Picture p;
  p.width = static_cast<int>(image.width);
  p.height = static_cast<int>(image.height);
  p.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    // Packs a pixel as 0xRRGGBB, row after row from the top: bytes 12, 34, 56 in hex become
    // 0x123456. rows_with compares against this form.
    p.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                       bytes[i + 2]);
  }
  return p;
}

}  // namespace

bool available() { return support::on_path("chromium"); }

std::vector<int> Picture::rows_with(std::uint32_t rgb) const {
  std::vector<int> rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (pixels[static_cast<std::size_t>(y * width + x)] == rgb) {
        rows.push_back(y);
        // One match is enough, so a row is listed once and the rows come out in ascending order.
        break;
      }
    }
  }
  return rows;
}

std::optional<Opened> open_page(const std::string& page, const std::string& work_dir, int width,
                                int height) {
  const std::string url = "file://" + std::filesystem::absolute(page).string();
  Opened o;
  std::vector<std::string> dom = browser(work_dir + "/profile-dom");
  dom.insert(dom.end(), {"--window-size=" + std::to_string(width) + "," + std::to_string(height),
                         "--dump-dom", url});
  const programs::Run dumped = programs::run(work_dir, dom);
  o.messages = dumped.err;
  if (dumped.exit_code != 0 || dumped.out.empty()) return std::nullopt;
  o.dom = dumped.out;

  o.screenshot = work_dir + "/page.png";
  // A picture left by an earlier call must go first, or it could be read as the result of a run
  // that wrote none.
  std::filesystem::remove(o.screenshot);
  std::vector<std::string> shot = browser(work_dir + "/profile-shot");
  shot.insert(shot.end(),
              {"--screenshot=" + o.screenshot,
               "--window-size=" + std::to_string(width) + "," + std::to_string(height), url});
  const programs::Run shown = programs::run(work_dir, shot);
  o.messages += shown.err;
  const std::optional<Picture> picture = read_png(o.screenshot);
  if (shown.exit_code != 0 || !picture) return std::nullopt;
  o.picture = *picture;
  return o;
}

std::optional<std::string> measure(const std::string& page, const std::string& expression,
                                   const std::string& work_dir, int width, int height,
                                   std::string& messages) {
  std::string text = testing_support::read_file(page);
  // The value travels through an attribute of the body, since the dumped DOM is all that comes
  // back. The expression is pasted in as it stands; if it throws, the attribute is never set and
  // measure returns nullopt.
  const std::string script =
      "<script>window.addEventListener('load', () => { document.body.setAttribute("
      "'data-measured', JSON.stringify(" +
      expression + ")); });</script>";
  // The last closing tag is taken, as the same text may occur earlier, for example inside a
  // script.
  const std::size_t body_end = text.rfind("</body>");
  if (body_end == std::string::npos) return std::nullopt;
  text.insert(body_end, script);
  const std::string copy = work_dir + "/measured.html";
  testing_support::write_file(copy, text);
  std::vector<std::string> dom = browser(work_dir + "/profile-measure");
  dom.insert(dom.end(), {"--window-size=" + std::to_string(width) + "," + std::to_string(height),
                         "--dump-dom", "file://" + std::filesystem::absolute(copy).string()});
  const programs::Run dumped = programs::run(work_dir, dom);
  messages = dumped.err;
  const std::string mark = "data-measured=\"";
  const std::size_t at = dumped.out.find(mark);
  if (dumped.exit_code != 0 || at == std::string::npos) return std::nullopt;
  std::string json = dumped.out.substr(at + mark.size());
  // Quotes within the value are written as &quot; in the dump, so the first plain quote ends it.
  json.resize(json.find('"'));
  for (std::size_t q = json.find("&quot;"); q != std::string::npos; q = json.find("&quot;", q)) {
    json.replace(q, 6, "\"");
  }
  // Ampersands come last and the search moves past each one put back, so nothing is decoded twice:
  // &amp;quot; ends as the text &quot; and not as a quote.
  for (std::size_t a = json.find("&amp;"); a != std::string::npos; a = json.find("&amp;", a + 1)) {
    json.replace(a, 5, "&");
  }
  return json;
}

}  // namespace chromium
