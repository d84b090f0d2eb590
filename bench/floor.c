/* The floor of the benchmarks: the work of the start-up chain and of reports 1, 2, 4 and 6 done
 * by a plain C program with nothing around it, for bench/run to set our instruction counts
 * beside. It reads the account files as the report program reads them (the index, the records
 * in date order, the codes), keeps the same figures (a date key per record, the split amounts
 * as cents, the code of each split looked up) and writes a report file of the same size class
 * beside its name, renamed into place: lines in our columns and pages with their headers, of
 * the same size as ours. Its text is not ours to the byte: it is a measure, not a renderer.
 *
 *   floor chain|1|2|4|6 LAYOUT(0 short, 1 long)       in the account's directory (CHECKING)
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kCodes = 201, kSlots = 512, kCodeWidth = 10 };

struct layout {
  int length, amount_width, splits, split_start;
};

static char *read_whole(const char *name, long *size) {
  int fd = open(name, O_RDONLY);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    perror(name);
    exit(1);
  }
  char *bytes = malloc((size_t)st.st_size + 1);
  long done = 0;
  while (done < st.st_size) {
    ssize_t got = read(fd, bytes + done, (size_t)(st.st_size - done));
    if (got <= 0) break;
    done += got;
  }
  close(fd);
  *size = done;
  return bytes;
}

/* The budget codes: names padded to ten bytes, found by a hash of their bytes. */
static char code_names[kCodes + 1][kCodeWidth];
static int code_types[kCodes + 1], code_count, slots[kSlots];

static unsigned hash10(const char *s) {
  unsigned h = 2166136261u;
  for (int i = 0; i < kCodeWidth; ++i) h = (h ^ (unsigned char)s[i]) * 16777619u;
  return h;
}

static void read_codes(void) {
  long size;
  char *text = read_whole("CHECKING.BGT", &size);
  for (long i = 0; i < size && code_count < kCodes;) {
    long end = i;
    while (end < size && text[end] != ',') ++end;
    ++code_count;
    memset(code_names[code_count], ' ', kCodeWidth);
    memcpy(code_names[code_count], text + i, (size_t)(end - i < kCodeWidth ? end - i : kCodeWidth));
    code_types[code_count] = end + 1 < size ? text[end + 1] - '0' : 1;
    unsigned h = hash10(code_names[code_count]) % kSlots;
    while (slots[h]) h = (h + 1) % kSlots;
    slots[h] = code_count;
    while (end < size && text[end] != '\n') ++end;
    i = end + 1;
  }
  free(text);
}

static int code_of(const char *s) {
  for (unsigned h = hash10(s) % kSlots; slots[h]; h = (h + 1) % kSlots) {
    if (memcmp(code_names[slots[h]], s, kCodeWidth) == 0) return slots[h];
  }
  return 0;
}

/* A decimal amount field as cents. */
static long cents(const char *s, int width) {
  long value = 0;
  int sign = 1, fraction = -1;
  for (int i = 0; i < width; ++i) {
    char c = s[i];
    if (c == '-') sign = -1;
    if (c == '.') fraction = 0;
    if (c >= '0' && c <= '9' && fraction < 2) {
      value = value * 10 + (c - '0');
      if (fraction >= 0) ++fraction;
    }
  }
  while (fraction < 2) {
    value *= 10;
    fraction = fraction < 0 ? 1 : fraction + 1;
  }
  return sign * value;
}

/* MM-DD-YY as a key that orders dates, the century as the report program takes it. */
static int date_key(const char *d) {
  int m = (d[0] - '0') * 10 + d[1] - '0', day = (d[3] - '0') * 10 + d[4] - '0';
  int y = (d[6] - '0') * 10 + d[7] - '0';
  return ((y < 50 ? 2000 : 1900) + y) * 10000 + m * 100 + day;
}

static char *out;
static long out_size;

static void put(const char *s, long n) {
  memcpy(out + out_size, s, (size_t)n);
  out_size += n;
}

static void put_cents(long c, int width) {
  char digits[24];
  int n = 0, negative = c < 0;
  unsigned long v = (unsigned long)(negative ? -c : c);
  do {
    digits[n++] = (char)('0' + v % 10);
    v /= 10;
    if (n == 2) digits[n++] = '.';
  } while (v || n < 4);
  if (negative) digits[n++] = '-';
  for (int i = n; i < width; ++i) out[out_size++] = ' ';
  while (n) out[out_size++] = digits[--n];
}

static void line_end(void) { put("\r\n", 2); }

static void put_text(const char *s) { put(s, (long)strlen(s)); }

/* Pages as ours have them: a header of seven lines (the date and the page number, three titles,
 * a blank line, two headings) before every 56 body lines, and blank lines to end the page. */
static int page_lines = 1000, page_number;

static void blanks(int n) {
  memset(out + out_size, ' ', (size_t)n);
  out_size += n;
}

static void body_line(void) {
  if (++page_lines <= 56) return;
  if (page_number > 0) {
    for (; page_lines < 66; ++page_lines) line_end();
  }
  char number[16];
  put("06-15-91", 8);
  blanks(61);
  put(number, snprintf(number, sizeof number, "Page: %d", ++page_number));
  line_end();
  for (int t = 0; t < 3; ++t) {
    blanks(28);
    put("A title of the report", 21);
    line_end();
  }
  line_end();
  put_text("Date  Number   Payee                            Code       Amount    C");
  line_end();
  put_text("----- -------- -------------------------------- ---------- ------------ -");
  line_end();
  page_lines = 8;
}

/* Columns 1-48 of a listed transaction: month and day, number, payee. */
static void line_start(const char *t) {
  put(t + 9, 5);
  blanks(1);
  put(t + 1, 8);
  blanks(1);
  put(t + 17, 32);
  blanks(1);
}

static void write_report(void) {
  int fd = open(".OUT.TXT.floor", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, out, (size_t)out_size) != out_size || close(fd) != 0 ||
      rename(".OUT.TXT.floor", "OUT.TXT") != 0) {
    perror("OUT.TXT");
    exit(1);
  }
}

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const struct layout layouts[2] = {{145, 8, 3, 49 + 8 + 32}, {313, 10, 5, 49 + 10 + 32 + 120}};
  const struct layout *l = &layouts[atoi(argv[2]) != 0];
  long sor_size, dta_size;
  char *sor = read_whole("CHECKING.SOR", &sor_size);
  read_codes();
  if (strcmp(argv[1], "chain") == 0) {
    /* The profile, the definition, the last record, and the menu drawn into a screen. */
    long size;
    free(read_whole("BRACK.PRO", &size));
    free(read_whole("CHECKING.DEF", &size));
    int fd = open("CHECKING.DTA", O_RDONLY);
    char record[313];
    if (pread(fd, record, (size_t)l->length, lseek(fd, 0, SEEK_END) - l->length) < 0) return 1;
    close(fd);
    static unsigned short screen[25 * 80];
    for (int pass = 0; pass < 3; ++pass) {
      for (int i = 0; i < 25 * 80; ++i) screen[i] = (unsigned short)(0x1700 | ' ');
      for (int r = 4; r < 17; ++r) {
        for (int c = 12; c < 60; ++c) screen[r * 80 + c] = (unsigned short)(0x1f00 | 'x');
      }
    }
    return screen[0] == 0;
  }
  const int report = atoi(argv[1]);
  char *dta = read_whole("CHECKING.DTA", &dta_size);
  const int count = (int)(sor_size / 2);
  const int low = 19890101, high = 19911231;
  out = malloc(64L * 1024 * 1024);
  static long totals[kCodes + 1][13];
  long balance = 0;
  /* Report 6: each marked code's splits, listed code by code after the reading. */
  struct entry {
    int record, code;
    long amount;
  } *entries = report == 6 ? malloc(sizeof(struct entry) * (size_t)count * 5) : NULL;
  int entry_count = 0;
  for (int i = 0; i < count; ++i) {
    const int n = (unsigned char)sor[2 * i] | (unsigned char)sor[2 * i + 1] << 8;
    const char *t = dta + (long)(n - 1) * l->length;
    const int key = date_key(t + 9);
    if (key < low || key > high) continue;
    const int out_of = t[0] <= 'C';
    const long amount = cents(t + 49, l->amount_width);
    if (report == 4) {
      balance += out_of ? -amount : amount;
      body_line();
      line_start(t);
      put_cents(amount, 12);
      put(out_of ? " " : "*", 1);
      put_cents(balance, 13);
      put(t[l->split_start + l->splits * (kCodeWidth + l->amount_width)] == 'Y' ? " x" : "  ", 2);
      line_end();
      continue;
    }
    const int month = (t[9] - '0') * 10 + t[10] - '0';
    for (int k = 0; k < l->splits; ++k) {
      const char *split = t + l->split_start + k * (kCodeWidth + l->amount_width);
      const int c = code_of(split);
      if (c == 0) continue;
      const long a = cents(split + kCodeWidth, l->amount_width);
      const long signed_amount = (code_types[c] == 1) == out_of ? a : -a;
      if (report == 6) {
        entries[entry_count++] = (struct entry){i, c, signed_amount};
      } else {
        totals[c][0] += signed_amount;
        totals[c][month] += signed_amount;
      }
    }
  }
  if (report == 6) {
    /* The entries code by code, in date order within a code (a counting sort). */
    static int first[kCodes + 2];
    for (int e = 0; e < entry_count; ++e) ++first[entries[e].code + 1];
    for (int c = 1; c <= kCodes + 1; ++c) first[c] += first[c - 1];
    struct entry *sorted = malloc(sizeof(struct entry) * (size_t)(entry_count + 1));
    int next[kCodes + 1];
    memcpy(next, first, sizeof next);
    for (int e = 0; e < entry_count; ++e) sorted[next[entries[e].code]++] = entries[e];
    for (int c = 1; c <= code_count; ++c) {
      long total = 0;
      for (int e = first[c]; e < first[c + 1]; ++e) {
        const int r = sorted[e].record;
        const int n = (unsigned char)sor[2 * r] | (unsigned char)sor[2 * r + 1] << 8;
        const char *t = dta + (long)(n - 1) * l->length;
        body_line();
        line_start(t);
        put(code_names[c], kCodeWidth);
        put_cents(sorted[e].amount, 13);
        put(t[l->split_start + l->splits * (kCodeWidth + l->amount_width)] == 'Y' ? " x" : "  ", 2);
        line_end();
        total += sorted[e].amount;
      }
      body_line();
      blanks(58);
      put("-------------", 13);
      line_end();
      body_line();
      put_cents(total, 71);
      line_end();
      body_line();
      line_end();
    }
  } else if (report != 4) {
    for (int c = 1; c <= code_count; ++c) {
      put("                   ", 19);
      put(code_names[c], kCodeWidth);
      for (int m = report == 2 ? 1 : 0; m <= (report == 2 ? 12 : 0); ++m) put_cents(totals[c][m], 13);
      line_end();
    }
  }
  write_report();
  return 0;
}
