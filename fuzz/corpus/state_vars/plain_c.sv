Packet *pk; // last
int buf[10], *next;
/*
  two lines
*/
#define N 4
Objid
	\queue_id;
