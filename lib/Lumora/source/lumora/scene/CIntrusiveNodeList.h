#ifndef LUMORA_SCENE_CINTRUSIVENODELIST_H
#define LUMORA_SCENE_CINTRUSIVENODELIST_H

#include <cstddef>

namespace lumora
{
namespace scene
{

//! The place of a node in one list: its neighbours, both null while unlinked.
template <class TNode>
struct SIntrusiveLink
{
	TNode* Next = nullptr;
	TNode* Previous = nullptr;
};

//! A doubly linked list in insertion order that keeps its links in the nodes themselves (their
//! ChildLink member), so linking and unlinking never allocate. It holds no references; a node
//! is in at most one such list at a time.
template <class TNode>
class CIntrusiveNodeList
{
public:
	class iterator
	{
	public:
		explicit iterator(TNode* node) : Node(node) {}
		TNode* operator*() const { return Node; }
		iterator& operator++()
		{
			Node = Node->ChildLink.Next;
			return *this;
		}
		bool operator==(const iterator& other) const { return Node == other.Node; }
		bool operator!=(const iterator& other) const { return Node != other.Node; }

	private:
		TNode* Node;
	};

	iterator begin() const { return iterator(First); }
	iterator end() const { return iterator(nullptr); }
	TNode* front() const { return First; }
	TNode* back() const { return Last; }
	bool empty() const { return First == nullptr; }

	//! Links the node at the end; it must be unlinked.
	void push_back(TNode* node)
	{
		node->ChildLink.Previous = Last;
		node->ChildLink.Next = nullptr;
		if (Last != nullptr)
			Last->ChildLink.Next = node;
		else
			First = node;
		Last = node;
	}

	//! Unlinks a node of this list and clears its link.
	void erase(TNode* node)
	{
		if (node->ChildLink.Previous != nullptr)
			node->ChildLink.Previous->ChildLink.Next = node->ChildLink.Next;
		else if (First == node)
			First = node->ChildLink.Next;
		if (node->ChildLink.Next != nullptr)
			node->ChildLink.Next->ChildLink.Previous = node->ChildLink.Previous;
		else if (Last == node)
			Last = node->ChildLink.Previous;
		node->ChildLink = SIntrusiveLink<TNode>();
	}

	//! Forgets every node without touching their links (they are cleared by the caller).
	void reset()
	{
		First = nullptr;
		Last = nullptr;
	}

private:
	TNode* First = nullptr;
	TNode* Last = nullptr;
};

} // namespace scene
} // namespace lumora

#endif
