#!/usr/bin/python3
"""Makes the .xls workbooks of the workbook reader's tests in tests/fixtures/workbooks/.

Run with Debian's Python, which has python3-xlwt:  /usr/bin/python3 scripts/make-test-workbooks.py

xlwt stores no result for a formula cell, so where a workbook needs one the script writes it into
the formula's record itself (and a STRING record after a formula with a text result).
"""
import os
import struct
import zipfile

import xlwt
from xlwt import CompoundDoc

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'tests', 'fixtures', 'workbooks')

PLAIN = xlwt.easyxf('font: name Arial')
IPA = xlwt.easyxf('font: name SILDoulos IPA93')


def fill(sheet, rows, a3_style=PLAIN):
    """Writes rows of cells from A1; None leaves a cell out; cell A3 gets a3_style."""
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            style = a3_style if (r, c) == (2, 0) else PLAIN
            sheet.write(r, c, value, style)


def save(book, name, patch=None):
    stream = book.get_biff_data()
    if patch:
        stream = patch(stream)
    with open(os.path.join(OUT, name), 'wb') as f:
        CompoundDoc.XlsDoc().save(f, stream)


def formula_record_at(stream, row, col):
    """The offset of the FORMULA record of a cell in a workbook stream."""
    at = 0
    while at + 4 <= len(stream):
        rtype, length = struct.unpack_from('<HH', stream, at)
        if rtype == 0x0006 and struct.unpack_from('<HH', stream, at + 4) == (row, col):
            return at
        at += 4 + length
    raise SystemExit('no formula at row %d, column %d' % (row, col))


def store_number(row, col, value):
    def patch(stream):
        at = formula_record_at(stream, row, col)
        return stream[:at + 10] + struct.pack('<d', value) + stream[at + 18:]
    return patch


def store_text(row, col, text):
    """A text result: the result field says "string", and a STRING record follows the formula."""
    def patch(stream):
        at = formula_record_at(stream, row, col)
        length = struct.unpack_from('<H', stream, at + 2)[0]
        result = struct.pack('<BBBBBBH', 0, 0, 0, 0, 0, 0, 0xFFFF)
        encoded = text.encode('utf-16-le')
        body = struct.pack('<HB', len(text), 1) + encoded
        string_record = struct.pack('<HH', 0x0207, len(body)) + body
        end = at + 4 + length
        patched = stream[:at + 10] + result + stream[at + 18:end] + string_record + stream[end:]
        return patched
    return patch


def both(*patches):
    def patch(stream):
        for p in patches:
            stream = p(stream)
        return stream
    return patch


HEADER = [None, None, None, '*Coda', 'Max(C)', 'Dep(V)']
SHORT = [None, None, None, '*Cod', 'Max', 'Dep']
DATA = [
    ['pat', 'pat', 0, 1, 0, 0],
    [None, 'pa', 0.5, 0, 1, 0],
    [None, 'pata', 1, 0, 0, 1],
    ['tak', 'tak', 0, 1, 0, 0],
    [None, 'ta', 1, 0, 1, 0],
]


def short_names():
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), [HEADER, SHORT] + DATA)
    save(book, 'ShortNames.xls')


def no_short_names():
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), [HEADER] + DATA)
    save(book, 'NoShortNames.xls')


def phonetic_fonts():
    ipa_data = [
        ['ʃat', 'ʃat', 0, 1, 0, 0],
        [None, 'ʃa', 1, 0, 1, 0],
    ]
    # A3 holds text in the phonetic font.
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), [HEADER, SHORT] + ipa_data, a3_style=IPA)
    save(book, 'PhoneticCell.xls')
    # No cell A3 (row 2 is data, A3 is an empty input cell): the row is in the phonetic font.
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Tableaux')
    fill(sheet, [HEADER] + ipa_data)
    sheet.row(2).set_style(IPA)
    save(book, 'PhoneticRow.xls')
    # No cell A3 and a plain row: column A is in the phonetic font.
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Tableaux')
    sheet.col(0).set_style(IPA)
    fill(sheet, [HEADER] + ipa_data)
    save(book, 'PhoneticColumn.xls')


def two_sheets():
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Notes'), [[None, None, None, 'Decoy'], [None, None, None, 'Dec'],
                                   ['x', 'x', 1, 0]], a3_style=IPA)
    fill(book.add_sheet('Tableaux'), [HEADER, SHORT] + DATA)
    book.set_active_sheet(1)
    save(book, 'TwoSheets.xls')


def formulas():
    rows = [HEADER, SHORT] + [list(r) for r in DATA]
    # C4 (the frequency of "pa") is =1/2, B6 (the candidate "tak") is ="t"&"ak", stored as 0.5 and "tak".
    rows[3][2] = xlwt.Formula('1/2')
    rows[5][1] = xlwt.Formula('"t"&"ak"')
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), rows)
    save(book, 'Formulas.xls', both(store_number(3, 2, 0.5), store_text(5, 1, 'tak')))
    # The same workbook as xlwt writes it: no stored results.
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), rows)
    save(book, 'FormulasWithoutResults.xls')


def store_error(row, col, code):
    """A BOOLERR record (as xlwt writes a boolean) turned into the error constant of this code."""
    def patch(stream):
        at = 0
        while at + 4 <= len(stream):
            rtype, length = struct.unpack_from('<HH', stream, at)
            if rtype == 0x0205 and struct.unpack_from('<HH', stream, at + 4) == (row, col):
                return stream[:at + 10] + struct.pack('<BB', code, 1) + stream[at + 12:]
            at += 4 + length
        raise SystemExit('no boolean at row %d, column %d' % (row, col))
    return patch


def constants():
    # C4 (the frequency of "pa") holds the constant TRUE, or the error constant #N/A.
    rows = [HEADER, SHORT] + [list(r) for r in DATA]
    rows[3][2] = True
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), rows)
    save(book, 'BooleanFrequency.xls')
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), rows)
    save(book, 'ErrorFrequency.xls', store_error(3, 2, 0x2A))


def descriptions():
    header = [None, None, None, '*FinalObstruent', '*Aspirated', 'Ident(anterior)', '*Sibilant', 'Max']
    short = [None, None, None, '*FinObs', '*Asp', 'Id(ant)', '*Sib', 'Max']
    rows = [
        ['sas', 'sas', 1, '\\obs]', 'ʰ', 'Input', 's', 0],
        [None, 'ʃas', 0, None, None, 's', 'ʃ', 0],
        [None, 'saʃ', 0, None, None, 'Output', 'z', 0],
        [None, 'sa<', 0, None, None, 'ʃ', 'ʒ', 1],
        ['tʰa', 'tʰa', 1, None, None, None, 'ɕ', 0],
        [None, 't<a', 0, None, None, None, 'ʑ', 1],
        # Continuation rows: *Sibilant's list is longer than the data rows.
        [None, None, None, None, None, None, 'ʂ', None],
        [None, None, None, None, None, None, 'ʐ', None],
    ]
    book = xlwt.Workbook(encoding='utf-8')
    fill(book.add_sheet('Tableaux'), [header, short] + rows, a3_style=IPA)
    save(book, 'Descriptions.xls')


def broken_files():
    with open(os.path.join(OUT, 'ShortNames.xls'), 'rb') as f:
        whole = f.read()
    # Cut off in the middle of the workbook stream.
    with open(os.path.join(OUT, 'Truncated.xls'), 'wb') as f:
        f.write(whole[:2600])
    # A record of the sheet that claims to run past the end of the stream.
    sheet = whole.find(struct.pack('<HHHH', 0x0809, 16, 0x0600, 0x0010))
    with open(os.path.join(OUT, 'BadRecord.xls'), 'wb') as f:
        f.write(whole[:sheet + 2] + struct.pack('<H', 0xFFF0) + whole[sheet + 4:])
    # A newer workbook saved under the old suffix.
    with zipfile.ZipFile(os.path.join(OUT, 'Newer.xls'), 'w') as z:
        for name, text in [('[Content_Types].xml', '<Types/>'), ('xl/workbook.xml', '<workbook/>')]:
            z.writestr(zipfile.ZipInfo(name, date_time=(2013, 1, 10, 0, 0, 0)),
                       '<?xml version="1.0" encoding="UTF-8"?>' + text)


def main():
    os.makedirs(OUT, exist_ok=True)
    short_names()
    no_short_names()
    phonetic_fonts()
    two_sheets()
    formulas()
    constants()
    descriptions()
    broken_files()


if __name__ == '__main__':
    main()
