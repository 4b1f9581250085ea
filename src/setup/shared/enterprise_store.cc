/*
 * Reads the enterprise table whole and changes it as it stands on disk. readTable reads it and
 * refuses a damaged one. updateTable reads, checks, edits and rewrites it inside one unit of work,
 * committed before the file closes.
 */
#include "setup/shared/enterprise_store.h"

#include "common/data_files.h"
#include "common/messages.h"

namespace qrv::enterprises {

namespace {

void checkDamage(Env& env, const EntTable& table) {
  if (firstDamagedEntry(table)) abort999(env, kEnterpriseFileName, kDamagedTable);
}

}  // namespace

EntTable readTable(Env& env) {
  EnterpriseFile file(env);
  EntTable table = file.readTable();
  checkDamage(env, table);
  return table;
}

EditOutcome updateTable(Env& env, const std::function<EditOutcome(EntTable&)>& edit,
                        EntTable& table) {
  EnterpriseFile file(env);
  (void)file.open(OpenMode::InputOutput);
  EditOutcome outcome;
  {
    UnitOfWork unit(env.store);
    EntTable current;
    (void)file.readNext(current);
    // Checked before `edit` runs, so no edit is applied to or written from a damaged table.
    checkDamage(env, current);
    outcome = edit(current);
    if (outcome.result == EditResult::Done) (void)file.rewrite(current);
    unit.commit();
    // Set whether `edit` answered Done or not, so the caller always sees the table read inside the
    // unit.
    table = current;
  }
  file.close();
  return outcome;
}

}  // namespace qrv::enterprises
