#pragma once
// The table lists of the office database, one function per group of tables.
// allTables() (tables.cpp) joins the four permanent groups in this order.

#include "schema/tabledef.h"

#include <vector>

namespace icra::schema {

// Files, parties, lawyers, office settings, users, provinces, office bank
// accounts, activity log and schema version.
std::vector<TableDef> fileTables();

// Claim items of every proceeding form, claim and interest types, dated
// rates, fee parameters, lawyer's fee tariff and its dated minimum, exchange
// rates, initial costs, discount and account-table settings.
std::vector<TableDef> claimTables();

// Stored request documents, request page templates, petition library and
// the office's request texts.
std::vector<TableDef> documentTables();

// Collections, expenses, seizures, notifications, attachments, notes,
// agenda, claim basis records, client account, payment plan, mail settings.
std::vector<TableDef> activityTables();

// Connection-local work tables that several windows share, named without
// the leading "#"; each user drops and creates them before use. Not part of
// allTables().
std::vector<TableDef> tempTables();

// The three views of the file search.
std::vector<ViewDef> searchViews();

// Index builders for the group files: "ix_<table>_<what>" and "ux_<table>_<what>".
inline IndexDef ix(const QString& name, const QStringList& columns) { return {name, columns, false}; }
inline IndexDef ux(const QString& name, const QStringList& columns) { return {name, columns, true}; }

}  // namespace icra::schema
