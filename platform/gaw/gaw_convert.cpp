/*
** The conversion of an intermediate topology model into a network model,
** matched against the self-description database.
*/
#include "gaw.h"

int Gaw_Model::convert(NtT_Model *net, Jor_Database *db, Jor_Question_Response *question,
                       Gaw_Progress *progress) {
    if (!net || !db || !question) return -1;
    (void)progress;
    return 1;
}
