#pragma once
// A source answers one request about one file of its format. It writes to
// `out` (Answer.h): Table frames for Tables; Field frames for Fields; Field
// frames, then one Row frame per record in stored order, for Rows. On any
// failure it calls Finish(), which ends the process; it returns only after
// a complete answer (the End frame is written by the caller).

#include <zip.h>

namespace quvelin::db::reader {

enum class Request { Tables, Fields, Rows };

// .mdb and .accdb, through libmdb.
void AnswerFromAccess(Request request, const char* path, const char* table);
// .xlsx and .ods: zip containers, opened by the caller (Xml.h).
void AnswerFromXlsx(Request request, zip_t* zip, const char* table);
void AnswerFromOds(Request request, zip_t* zip, const char* table);
// .xls, through libfreexl.
void AnswerFromXls(Request request, const char* path, const char* table);
// .csv, .tsv and .txt.
void AnswerFromText(Request request, const char* path, const char* table);

} // namespace quvelin::db::reader
